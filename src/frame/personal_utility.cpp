/*
 * Moves the action into a coroutine parameter, so the callable lives inside the task across the
 * waits, and has the host component run that task.
 */
#include "frame/personal_utility.h"

namespace velmora {
namespace {

Task DelayTask(std::function<void()> action, int numberOfFrames) {
  for (int counter = 0; counter < numberOfFrames; ++counter) co_await NextFrame{};
  if (action) action();
}

}  // namespace

TaskHandle PersonalUtility::DelayByFrames(std::function<void()> action, int numberOfFrames,
                                          Component* host) {
  return host->StartTask(DelayTask(std::move(action), numberOfFrames));
}

}  // namespace velmora
