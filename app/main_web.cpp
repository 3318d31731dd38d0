// The browser build's entry: the game with the browser's storage and devices.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "app/game_runner.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "frame/language_setting.h"
#include "gamescene/player_notice.h"
#include "platform/core/files.h"
#include "platform/core/i18n/languages.h"
#include "platform/input/cell_locator.h"
#include "platform/scene/engine.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_codecs.h"
#include "platform/sdl/sdl_text_events.h"
#include "platform/ui/screen_objects.h"
#include "platform/ui/text_field.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_languages.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"

namespace {
// Seconds since the page first showed its start-up picture.
EM_JS(double, PageSplashSeconds, (), {
  var shown = Module['splashShownAt'];
  return shown === undefined ? 0 : (performance.now() - shown) / 1000;
});

// The page runs the frames after main returns; the engine lives with it.
velmora::Engine& TheEngine() {
  static velmora::Engine engine;
  return engine;
}
}  // namespace

// Where something is on the canvas, for the page's tests (as a scripted
// run names it): "NAME" or "NAME#INDEX" for a shown, interactable object,
// "cell:X,Y" for a pixel of the picture. Answers "x y width height" in
// canvas pixels from the top-left corner, or "" when it is not on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_web_locate(const char* what) {
  using namespace velmora;
  static std::string answer;
  answer.clear();
  Engine& engine = TheEngine();
  const std::string name = what ? what : "";
  int x = 0, y = 0;
  if (std::sscanf(name.c_str(), "cell:%d,%d", &x, &y) == 2) {
    if (!CellLocator::HasResolver(engine.services())) return answer.c_str();
    if (const auto at = CellLocator::Resolve(engine.services(), x, y)) {
      const float top = static_cast<float>(engine.input().screenHeight()) - at->y;
      answer = std::to_string(at->x) + " " + std::to_string(top) + " 0 0";
    }
    return answer.c_str();
  }
  const std::size_t hash = name.find('#');
  const std::size_t index = hash == std::string::npos ? 0 : std::strtoul(name.c_str() + hash + 1, nullptr, 10);
  const auto found = FindInteractable(engine, name.substr(0, hash));
  if (index < found.size()) {
    const Rect& r = found[index].rect;
    answer = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
             std::to_string(r.height);
  }
  return answer.c_str();
}

// Whether a tap at this canvas point (pixels from the top-left corner)
// reaches a text field: the page then opens the phone's keyboard within the
// tap, which phones ask for.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_web_text_field_at(int x, int y) {
  using namespace velmora;
  const Vector2 point{static_cast<float>(x), static_cast<float>(y)};
  for (const ScreenObject& shown : ListScreenObjects(TheEngine()))
    if (shown.interactable && shown.object && shown.object->GetComponent<TextField>() && shown.rect.Contains(point))
      return 1;
  return 0;
}

// What the page's keyboard typed, and its editing keys (0 Backspace,
// 1 Enter, 2 Escape): into SDL's events, read as a keyboard's.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_type(const char* utf8) {
  velmora::SdlTextEvents::PushTypedText(utf8 ? utf8 : "");
}
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_key(int which) {
  using velmora::SdlTextEvents::EditKey;
  static constexpr EditKey kKeys[] = {EditKey::Backspace, EditKey::Enter, EditKey::Escape};
  if (which >= 0 && which < static_cast<int>(std::size(kKeys))) velmora::SdlTextEvents::PushEditKey(kKeys[which]);
}

// Called by the page when it is hidden or left: the tab may be discarded
// without another frame, so what is painted is written and copied now.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_suspend() { TheEngine().Suspend(); }

int main() {
  using namespace velmora;
  InstallSdlCodecs();
  DataFolder::Override(WebStorage::kFolder);
  Engine& engine = TheEngine();
  ProvideWebDevices(engine.services());
  engine.services().Provide<StoragePersistence>(std::make_shared<WebStorage::Persistence>());
  LanguageSetting::SetSystemLanguage(LanguageFromPreferences(WebLanguages::Preferred()));
  // A page cannot end itself (closing the tab is how one leaves); the menu
  // offers the whole screen instead.
  SceneOptions scenes;
  scenes.canEndApp = false;
  scenes.enterFullscreen = [] { WebPage::RequestFullscreen(); };
  // The page showed the start-up picture while the game downloaded: that
  // time counts towards the start-up scene's.
  scenes.splashShownBefore = static_cast<float>(PageSplashSeconds());
  SetUpGameEngine(engine, scenes);
  WebStorage::KeepSynced();
  engine.suspended.Subscribe([] { WebStorage::Flush(); });
  if (!engine.Boot(kSplashScene)) return 1;

  static WindowOptions window;
  window.onFrame = [](double milliseconds) {
    // A storage failure is told once a scene that can show it is on screen.
    if (InfoBox::Instance() && WebStorage::TakeFailure()) TellPlayer(InfoMessages::kStorageNotKept);
    WebPage::ReportFrame(TheEngine().activeScene().name(), milliseconds);
    WebKeyboard::Follow(TheEngine().input().textInputWanted());
  };
  return RunWindow(engine, window);
}
