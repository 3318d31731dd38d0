// The browser build's entry: the game with the browser's storage and devices.
#include <memory>
#include <string>

#include "app/game_runner.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "gamescene/player_notice.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/sdl/sdl_app.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"

int main() {
  using namespace velmora;
  DataFolder::Override(WebStorage::kFolder);
  // The page runs the frames after main returns; the engine lives with it.
  static Engine engine;
  SetUpGameEngine(engine);
  InstallWebDevices();
  WebStorage::KeepSynced([](const std::string& reason) {
    Log::Error("The saved files could not be copied to the browser's storage: " + reason);
    TellPlayer(InfoMessages::kStorageNotKept);
  });
  if (!engine.Boot(kSplashScene)) return 1;

  static std::string loadError = WebStorage::LoadError();
  if (!loadError.empty()) Log::Error("The browser's storage could not be read: " + loadError);
  static WindowOptions window;
  window.onFrame = [](double milliseconds) {
    // A storage that could not be read is told once a scene can show it.
    if (!loadError.empty() && InfoBox::Instance()) {
      TellPlayer(InfoMessages::kStorageNotKept);
      loadError.clear();
    }
    WebPage::ReportFrame(engine.activeScene().name(), milliseconds);
  };
  return RunWindow(engine, window);
}
