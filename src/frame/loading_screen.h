#pragma once

#include <string>

#include "frame/singleton.h"
#include "platform/core/event.h"
#include "platform/scene/task.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velmora {

// The full-screen overlay that covers a scene change: the scene being left
// shows it, the scene being entered allows it to close. It sits on the
// persistent canvas, so it and its timer outlive the scene that showed it.
// States: hidden -> Show -> timing (the bar fills over the minimum time) ->
// waiting for canClose -> hidden, raising OnClose.
class LoadingScreen : public SceneSingleton<LoadingScreen> {
 public:
  Ref<Text> loadingText;
  Ref<Image> progressImage;  // a bar: its fill amount is the progress
  bool canClose = false;
  Event<> OnClose;
  Event<> OnOpen;

  // Shows the overlay with an empty bar and label and starts its timer
  // over; it stays at least minActiveTime seconds of game time and then
  // until Close(). The timer's first step runs inside this call.
  void Show(float minActiveTime);
  // Allows the overlay to go away once its minimum time is over.
  void Close() { canClose = true; }
  void UpdateText(const std::string& msg);
  // Sets the bar's fill to value clamped to 0..1.
  void UpdateProgress(float value);

 private:
  Task CloseAfterMinimumActiveTimer(float time);
  void OnCloseScreen();
};

}  // namespace velmora
