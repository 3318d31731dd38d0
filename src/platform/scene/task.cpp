/*
 * Runs coroutine tasks on the game clock. Start takes over the coroutine and runs its first step
 * at once; each co_await then records in the shared TaskState what the task waits for, and
 * ResumeDue resumes it once that frame or time has come. Finish destroys the coroutine frame but
 * leaves the entry in tasks_, to be swept out later. Handles hold only weak references, so they
 * never prolong a task.
 */
#include "platform/scene/task.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace velmora {

coro::suspend_always Task::promise_type::await_transform(NextFrame) {
  state->wait = TaskState::Wait::Frame;
  // Set one frame ahead, so a task resumed in frame 10 cannot be due again before frame 11.
  state->notBeforeFrame = state->scheduler->frame() + 1;
  return {};
}

coro::suspend_always Task::promise_type::await_transform(Seconds wait) {
  state->wait = TaskState::Wait::Seconds;
  state->notBeforeFrame = state->scheduler->frame() + 1;
  // Game time, not wall time: a wait of 0.5 begun at 2.0 ends at 2.5.
  state->wakeTime = state->scheduler->time() + static_cast<double>(wait.seconds);
  return {};
}

TaskState::~TaskState() {
  // Finish clears the handle when it destroys the frame, so this frees only a task that never got
  // there.
  if (handle) handle.destroy();
}

bool TaskHandle::running() const {
  auto state = state_.lock();
  return state && !state->finished && !state->stopRequested;
}

void TaskHandle::Stop() {
  auto state = state_.lock();
  if (!state || state->finished) return;
  state->stopRequested = true;
  // A task that stops itself is finished once its step returns.
  if (!state->running) state->scheduler->Finish(*state);
}

TaskScheduler::~TaskScheduler() { StopEverything(); }

TaskHandle TaskScheduler::Start(Task task, Component* host) {
  auto state = std::make_shared<TaskState>();
  state->handle = task.Release();
  state->scheduler = this;
  state->host = host;
  // The Ref reads null both for a task without a host and for one whose host is gone; the raw
  // address tells the two apart.
  state->hostKey = host;
  // Must precede the first resume, since await_transform writes through this pointer.
  state->handle.promise().state = state.get();
  // Listed before its first step, so a StopAll made within that step finds it.
  tasks_.push_back(state);
  Resume(state);
  return TaskHandle(state);
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
  state->wait = TaskState::Wait::None;
  state->running = true;
  state->handle.resume();
  state->running = false;
  // The coroutine suspends at its end instead of freeing itself, so its promise can still be read
  // here.
  if (auto error = state->handle.promise().error) {
    state->handle.promise().error = nullptr;
    std::string message = "unknown error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
    }
    Log::Exception("Task ended by an error: " + message);
    Finish(*state);
    return;
  }
  if (state->handle.done() || state->stopRequested) Finish(*state);
}

void TaskScheduler::Finish(TaskState& state) {
  state.finished = true;
  if (state.handle) {
    // Destroying the frame runs its locals' destructors, which may call Stop; finished is already
    // set and the handle cleared, so the frame is not destroyed twice.
    auto handle = state.handle;
    state.handle = nullptr;
    handle.destroy();
  }
}

void TaskScheduler::ResumeDue(int64_t frame, double time) {
  SetClock(frame, time);
  // Tasks started during this pass wait at least until the next frame, so
  // walking the tasks present at its start is enough.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because a step that starts another task can reallocate tasks_.
    std::shared_ptr<TaskState> state = tasks_[i];
    if (state->finished) continue;
    if (state->hostKey && state->host == nullptr) {
      Finish(*state);
      continue;
    }
    bool due = false;
    if (state->wait == TaskState::Wait::Frame) {
      due = frame >= state->notBeforeFrame;
    } else if (state->wait == TaskState::Wait::Seconds) {
      // A microsecond of slack keeps sums of frame times such as 3 x 0.1 from
      // missing a wait of 0.3 by one rounding step.
      due = frame >= state->notBeforeFrame && time + 1e-6 >= state->wakeTime;
    }
    if (due) Resume(state);
  }
  std::erase_if(tasks_, [](const auto& s) { return s->finished; });
}

void TaskScheduler::StopAll(const Component* host) {
  for (auto& state : tasks_) {
    // Compares addresses rather than the Ref, so it also matches a host already marked dead.
    if (state->hostKey != host || state->finished) continue;
    state->stopRequested = true;
    if (!state->running) Finish(*state);
  }
}

void TaskScheduler::StopEverything() {
  for (auto& state : tasks_) {
    state->stopRequested = true;
    if (!state->running) Finish(*state);
  }
  std::erase_if(tasks_, [](const auto& s) { return s->finished; });
}

std::optional<double> TaskScheduler::NextDueTime() const {
  std::optional<double> due;
  for (const auto& s : tasks_) {
    if (s->finished || s->wait == TaskState::Wait::None) continue;
    const double at = s->wait == TaskState::Wait::Frame ? time_ : s->wakeTime;
    if (!due || at < *due) due = at;
  }
  return due;
}

std::size_t TaskScheduler::activeCount() const {
  // Finished entries linger until a sweep, so the size of tasks_ would count too many.
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace velmora
