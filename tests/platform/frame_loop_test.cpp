#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/frame_loop.h"

namespace velmora {
namespace {

// A window on a clock the test moves: a wait lasts its whole timeout, or
// until the next queued input event; frames change while `changing` is set.
class FakeHost : public FrameLoop::Host {
 public:
  double Now() override { return now; }
  void WaitForEvent(std::optional<double> seconds) override {
    waits.push_back(seconds);
    double until = now + (seconds ? *seconds : 1000.0);  // "for ever" ends in the test
    if (eventAt && *eventAt < until) until = *eventAt;
    now = until;
  }
  bool LastFrameChanged() override { return changing; }
  void PaceFrame(double) override { now += 1.0 / 60.0; }  // a frame at vsync

  double now = 100.0;
  bool changing = false;
  std::optional<double> eventAt;
  std::vector<std::optional<double>> waits;
};

// Records the game time at which its task and its timer came due.
class Waiter : public Component {
 public:
  std::optional<double> taskDoneAt;
  std::optional<double> timerDoneAt;
  std::optional<double> timerDue;  // game time the timer runs out
  bool animating = false;

  Task WaitThenRecord(float seconds) {
    co_await Seconds{seconds};
    taskDoneAt = engine().time().time;
  }
  void Update() override {
    if (animating) engine().RequestFrame();
    if (!timerDue) return;
    if (engine().time().time + 1e-9 >= *timerDue) {
      timerDoneAt = engine().time().time;
      timerDue.reset();
    } else {
      engine().WakeIn(*timerDue - engine().time().time);
    }
  }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("A", [](Scene&) {});
    ASSERT_TRUE(engine.Boot("A"));
    waiter = engine.CreateObject("waiter")->AddComponent<Waiter>();
    last = host.now;
  }
  // Runs cycles until `done` holds or `limit` cycles have run; returns the cycles run.
  template <typename Done>
  int CycleUntil(Done done, int limit = 1000) {
    int n = 0;
    while (!done() && n < limit) {
      FrameLoop::Cycle(engine, host, last, quiet);
      ++n;
    }
    return n;
  }
  int Cycles(int n) {
    int slept = 0;
    for (int i = 0; i < n; ++i) slept += FrameLoop::Cycle(engine, host, last, quiet) ? 1 : 0;
    return slept;
  }

  Engine engine;
  FakeHost host;
  Waiter* waiter = nullptr;
  double last = 0.0;
  int quiet = 0;
};

TEST_F(FrameLoopTest, SleepsUntilAnEventOnceTwoFramesInARowChangedNothing) {
  Cycles(3);  // the waiter's start step needs a frame of its own
  ASSERT_FALSE(host.waits.empty());
  EXPECT_EQ(host.waits.back(), std::nullopt);  // nothing timed: wait for input
  const std::size_t waits = host.waits.size();
  host.eventAt = host.now + 5.0;
  const double before = engine.time().time;
  EXPECT_TRUE(FrameLoop::Cycle(engine, host, last, quiet));  // still quiet: sleeps again
  EXPECT_EQ(host.waits.size(), waits + 1);
  // Game time kept up with the clock: a frame, then the sleep until the event.
  EXPECT_NEAR(engine.time().time - before, 5.0, 1e-6);
}

TEST_F(FrameLoopTest, WakesWhenATimedTaskIsDue) {
  Cycles(3);
  const double startedAt = engine.time().time;
  waiter->StartTask(waiter->WaitThenRecord(2.0f));
  const std::size_t waits = host.waits.size();
  const int cycles = CycleUntil([&] { return waiter->taskDoneAt.has_value(); });
  ASSERT_TRUE(waiter->taskDoneAt);
  EXPECT_NEAR(*waiter->taskDoneAt - startedAt, 2.0, 0.05);
  EXPECT_EQ(cycles, 2);  // a frame and a sleep through the wait, then the frame that runs the task
  ASSERT_GT(host.waits.size(), waits);
  ASSERT_TRUE(host.waits[waits]);
  EXPECT_NEAR(*host.waits[waits], 2.0 - 1.0 / 60.0, 1e-3);  // all but the frame before it
  EXPECT_LE(engine.time().deltaTime, FrameLoop::kLongestFrame);  // the frame after the sleep is a normal one
}

TEST_F(FrameLoopTest, WakesWhenATimerRunsOut) {
  Cycles(3);
  const double startedAt = engine.time().time;
  waiter->timerDue = startedAt + 1.5;
  const int cycles = CycleUntil([&] { return waiter->timerDoneAt.has_value(); });
  ASSERT_TRUE(waiter->timerDoneAt);
  EXPECT_NEAR(*waiter->timerDoneAt - startedAt, 1.5, 0.05);
  EXPECT_LT(cycles, 10);  // slept, not spun
  // Afterwards nothing is timed any more.
  Cycles(3);
  EXPECT_EQ(host.waits.back(), std::nullopt);
}

TEST_F(FrameLoopTest, StaysAwakeWhileFramesChangeOrSomethingAnimates) {
  host.changing = true;
  EXPECT_EQ(Cycles(20), 0);
  host.changing = false;
  waiter->animating = true;
  EXPECT_EQ(Cycles(20), 0);
  waiter->animating = false;
  waiter->StartTask([](Waiter& w) -> Task {
    for (int i = 0; i < 10; ++i) co_await NextFrame{};
    w.taskDoneAt = w.engine().time().time;
  }(*waiter));
  EXPECT_EQ(Cycles(9), 0);  // a task waiting for frames keeps them coming
  EXPECT_FALSE(waiter->taskDoneAt);
  EXPECT_EQ(Cycles(3), 3);  // its last step ends it, and the loop sleeps again
  EXPECT_TRUE(waiter->taskDoneAt);
}

}  // namespace
}  // namespace velmora
