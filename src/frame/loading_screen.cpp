/*
 * Runs the overlay as one frame task that needs two things before hiding: the minimum time has run
 * out and canClose is set. Show clears canClose first, so permission given for an earlier showing
 * does not count.
 */
#include "frame/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace velmora {

void LoadingScreen::Show(float minActiveTime) {
  canClose = false;
  UpdateProgress(0.0f);
  UpdateText("");
  gameObject().SetActive(true);
  OnOpen.Raise();
  // Ends a timer left from an earlier Show, which could otherwise close this showing too soon.
  StopAllTasks();
  StartTask(CloseAfterMinimumActiveTimer(minActiveTime));
}

void LoadingScreen::UpdateText(const std::string& msg) {
  if (loadingText) loadingText->SetText(msg);
}

void LoadingScreen::UpdateProgress(float value) {
  // Not-a-number counts as no progress.
  const float fill = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (progressImage) progressImage->SetFillAmount(fill);
}

Task LoadingScreen::CloseAfterMinimumActiveTimer(float time) {
  float t = time;
  while (t > 0.0f) {
    // With time 2 and t 0.5 the bar stands at 0.75; a time of zero skips the loop, so nothing
    // divides by it.
    UpdateProgress(1.0f - t / time);
    t -= engine().time().deltaTime;
    co_await NextFrame{};
  }
  while (!canClose) co_await NextFrame{};
  OnCloseScreen();
}

void LoadingScreen::OnCloseScreen() {
  OnClose.Raise();
  gameObject().SetActive(false);
}

}  // namespace velmora
