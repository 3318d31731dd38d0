/*
 * Steps an engine frame by frame and counts quiet frames in a row to decide when the window may
 * sleep.
 */
#include "platform/scene/frame_loop.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace velmora {

bool FrameLoop::Cycle(Engine& engine, Host& host, double& last, int& quietFrames) {
  const double now = host.Now();
  const double elapsed = std::clamp(now - last, 0.0, kLongestFrame);
  last = now;
  engine.Step(elapsed > 0.0 ? static_cast<float>(elapsed) : 1.0f / 60.0f);
  host.PaceFrame(host.Now() - now);

  const bool quiet = !host.LastFrameChanged() && !engine.input().changedThisFrame();
  quietFrames = quiet ? quietFrames + 1 : 0;
  // The count is kept over a sleep, so one more quiet frame is enough to sleep again.
  if (quietFrames < kQuietFramesBeforeSleep || engine.quitRequested()) return false;
  const std::optional<double> wanted = engine.SecondsUntilFrameWanted();
  if (wanted && *wanted <= 0.0) return false;

  const double before = host.Now();
  host.WaitForEvent(wanted);
  const double after = host.Now();
  engine.PassIdleTime(after - before);
  // PassIdleTime has already counted the sleep, so it must not enter the next frame's delta.
  last = after;
  return true;
}

void FrameLoop::Run(Engine& engine, Host& host) {
  double last = host.Now();
  int quietFrames = 0;
  while (!engine.quitRequested()) Cycle(engine, host, last, quietFrames);
}

}  // namespace velmora
