#include "frame/debug_screen.h"

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/instantiate.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace velmora {

void DebugScreen::Start() {
  if (!enableTesting) return;
  frameThread_ = std::this_thread::get_id();
  subscription_ = Log::Subscribe([this](const std::string& condition, const std::string& stackTrace, LogLevel type) {
    OnLogMessage(condition, stackTrace, type);
  });
}

// The overlay listens for the whole run; a copy that is refused as a
// duplicate, or the overlay at the end of the run, must not be called
// after it is gone.
void DebugScreen::OnDestroy() {
  if (subscription_ != 0) Log::Unsubscribe(subscription_);
  subscription_ = 0;
  PersistentSingleton<DebugScreen>::OnDestroy();
}

void DebugScreen::OnLogMessage(const std::string& condition, const std::string& stackTrace, LogLevel type) {
  // Lines written by worker threads are not delivered on the frame loop,
  // and the UI may be touched only there.
  if (std::this_thread::get_id() != frameThread_) return;
  switch (type) {
    case LogLevel::Error:
    case LogLevel::Exception:
      if (errorLog) ShowMessage(condition + stackTrace, kErrorColor);
      break;
    case LogLevel::Information:
    case LogLevel::Assert:
      if (messageLog) ShowMessage(condition + stackTrace, kMessageColor);
      break;
    case LogLevel::Warning:
      break;
  }
}

void DebugScreen::ShowMessage(const std::string& msg, const Color& color) {
  // A line written while a line is being added (by the toolkit, about
  // this very line) is dropped rather than added from inside the layout.
  GameObject* container = content.get();
  if (!container || showing_) return;
  showing_ = true;
  Text* line = Instantiate<Text>(textTemplate, *container);
  if (line) {
    line->SetText(msg);
    line->SetColor(color);
    if (RectTransform* rect = RectTransform::Of(*container)) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    Canvas::ForceUpdateCanvases();
  }
  showing_ = false;
}

void DebugScreen::ClearLog_Button() {
  GameObject* container = content.get();
  if (!container) return;
  for (std::size_t i = 0; i < container->childCount(); ++i) engine().Destroy(container->child(i));
}

}  // namespace velmora
