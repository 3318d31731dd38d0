// The browser build's entry: the game with the browser's storage and devices.
#include "app/game_runner.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "frame/language_setting.h"
#include "gamescene/player_notice.h"
#include "platform/core/files.h"
#include "platform/core/i18n/languages.h"
#include "platform/scene/engine.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_codecs.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_languages.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"

int main() {
  using namespace velmora;
  InstallSdlCodecs();
  DataFolder::Override(WebStorage::kFolder);
  // The page runs the frames after main returns; the engine lives with it.
  static Engine engine;
  ProvideWebDevices(engine.services());
  LanguageSetting::SetSystemLanguage(LanguageFromPreferences(WebLanguages::Preferred()));
  SetUpGameEngine(engine);
  WebStorage::KeepSynced();
  if (!engine.Boot(kSplashScene)) return 1;

  static WindowOptions window;
  window.onFrame = [](double milliseconds) {
    // A storage failure is told once a scene that can show it is on screen.
    if (InfoBox::Instance() && WebStorage::TakeFailure()) TellPlayer(InfoMessages::kStorageNotKept);
    WebPage::ReportFrame(engine.activeScene().name(), milliseconds);
  };
  return RunWindow(engine, window);
}
