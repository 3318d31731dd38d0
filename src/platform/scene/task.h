#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/coroutine.h"
#include "platform/scene/object.h"

namespace velmora {

class Component;
class TaskScheduler;
struct TaskState;

// Awaitables inside a Task.
struct NextFrame {};           // resume in the next frame's task phase
struct Seconds {               // resume once this much game time has passed
  float seconds = 0.0f;
};

// A frame task: a C++20 coroutine driven by the frame loop. Write tasks as
// member functions or free functions taking their arguments by value; a
// capturing lambda would leave its captures dangling after the first step.
class Task {
 public:
  struct promise_type {
    TaskState* state = nullptr;
    std::exception_ptr error;

    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(Seconds wait);
  };

  Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

 private:
  explicit Task(coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
  coro::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  friend class TaskScheduler;

  coro::coroutine_handle<promise_type> handle_;
};

// Handle of a started task: it can stop the task and tell whether it runs.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool running() const;
  void Stop();

 private:
  explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}
  friend class TaskScheduler;
  std::weak_ptr<TaskState> state_;
};

struct TaskState {
  enum class Wait { None, Frame, Seconds };

  coro::coroutine_handle<Task::promise_type> handle;
  TaskScheduler* scheduler = nullptr;
  Ref<Component> host;
  const Component* hostKey = nullptr;
  Wait wait = Wait::None;
  int64_t notBeforeFrame = 0;
  double wakeTime = 0.0;
  bool running = false;  // inside a resume
  bool finished = false;
  bool stopRequested = false;

  ~TaskState();
};

// Keeps the started tasks and resumes them in the frame's task phase.
class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the first step inside the call and returns the task's handle.
  TaskHandle Start(Task task, Component* host);
  // Resumes every task whose wait is over (frame = current frame number,
  // time = current game time).
  void ResumeDue(int64_t frame, double time);
  void StopAll(const Component* host);
  void StopEverything();
  std::size_t activeCount() const;
  // When a task is next due, in game time: the current time when one waits
  // for the next frame, else the earliest end of a timed wait; nullopt when
  // no task waits.
  std::optional<double> NextDueTime() const;

  int64_t frame() const { return frame_; }
  double time() const { return time_; }
  void SetClock(int64_t frame, double time) { frame_ = frame, time_ = time; }

 private:
  void Resume(const std::shared_ptr<TaskState>& state);
  void Finish(TaskState& state);

  std::vector<std::shared_ptr<TaskState>> tasks_;
  int64_t frame_ = 0;
  double time_ = 0.0;
  friend class TaskHandle;
};

}  // namespace velmora
