/*
 * Runs coroutine tasks on an engine stepped by hand and checks when their steps happen relative to
 * Update and how they end. A Host component and its tasks append to one Journal, and the tests
 * compare or count its entries. SetUp steps one frame and empties the journal, so a test begins
 * with a started host at game time 0.1. Tasks are coroutines of the component that starts them,
 * and a TaskHandle stops one or tells whether it still runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace velmora {
namespace {

using Journal = std::vector<std::string>;

// A host whose Update and tasks write into one journal, so the order of
// steps within a frame can be read back.
class Host : public Component {
 public:
  explicit Host(Journal* j) : j_(j) {}
  void Update() override { j_->push_back("update"); }

  // The tag is taken by value so the coroutine keeps its own copy across suspensions. With zero
  // frames it finishes without suspending.
  Task WaitFrames(int frames, std::string tag) {
    j_->push_back(tag + ":first");
    for (int i = 0; i < frames; ++i) {
      co_await NextFrame{};
      j_->push_back(tag + ":frame" + std::to_string(i + 1));
    }
  }
  Task WaitSeconds(float seconds, std::string tag) {
    co_await Seconds{seconds};
    j_->push_back(tag + ":after" + std::to_string(engine().time().frameCount));
  }
  Task Forever(std::string tag) {
    for (;;) {
      co_await NextFrame{};
      j_->push_back(tag);
    }
  }
  Task Throws() {
    co_await NextFrame{};
    throw std::runtime_error("task failed");
  }
  // Self must point to a handle that outlives the task, since it is read after the first wait.
  // Stop does not cut the current step short: the line after it still runs, and the task ends at
  // its next wait.
  Task StopsItself(TaskHandle* self) {
    co_await NextFrame{};
    self->Stop();
    j_->push_back("still running the step");
    co_await NextFrame{};
    j_->push_back("must not happen");
  }

 private:
  Journal* j_;
};

class FrameTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("A", [](Scene&) {});
    engine.Boot("A");
    host = engine.CreateObject("host")->AddComponent<Host>(&j);
    // Has to come before the clear, or the first update would show up in each expected journal.
    engine.Step(0.1f);  // host starts and runs its first update
    j.clear();
  }
  // Declared before the engine and so destroyed after it, which keeps the hosts' journal pointer
  // valid for as long as the engine owns them.
  Journal j;
  Engine engine;
  Host* host = nullptr;
};

TEST_F(FrameTaskTest, FirstStepRunsInsideTheStartingCall) {
  host->StartTask(host->WaitFrames(0, "t"));
  EXPECT_EQ(j, Journal{"t:first"});
}

TEST_F(FrameTaskTest, OneFrameWaitResumesAfterThePerFrameStepsOfTheNextFrame) {
  auto handle = host->StartTask(host->WaitFrames(2, "t"));
  EXPECT_TRUE(handle.running());
  engine.Step(0.1f);
  engine.Step(0.1f);
  // The start call writes the first entry before any frame. In each frame after it the update
  // precedes the resumed task, and the second resume ends the coroutine.
  EXPECT_EQ(j, (Journal{"t:first", "update", "t:frame1", "update", "t:frame2"}));
  EXPECT_FALSE(handle.running());
}

TEST_F(FrameTaskTest, SecondsWaitUsesGameTime) {
  // Started at game time 0.1; 0.3 s later is frame 4 (time 0.4).
  host->StartTask(host->WaitSeconds(0.3f, "s"));
  // Five steps go one past the due frame, so the count of one also shows that the task does not
  // resume twice.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "s:after4"), 1) << ::testing::PrintToString(j);
}

TEST_F(FrameTaskTest, HandleStopsATask) {
  auto handle = host->StartTask(host->Forever("tick"));
  engine.Step(0.1f);
  handle.Stop();
  engine.Step(0.1f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "tick"), 1);
  EXPECT_FALSE(handle.running());
}

TEST_F(FrameTaskTest, TaskCanStopItselfDuringItsStep) {
  TaskHandle handle;
  // StartTask runs the coroutine up to its first wait and then returns, so the handle is assigned
  // before the task reads it in the next frame.
  handle = host->StartTask(host->StopsItself(&handle));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "still running the step"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "must not happen"), 0);
}

TEST_F(FrameTaskTest, StopAllEndsOnlyTheHostsOwnTasks) {
  auto* other = engine.CreateObject("other")->AddComponent<Host>(&j);
  host->StartTask(host->Forever("mine"));
  host->StartTask(host->Forever("mine too"));
  other->StartTask(other->Forever("theirs"));
  host->StopAllTasks();
  engine.Step(0.1f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "mine"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "mine too"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "theirs"), 1);
}

TEST_F(FrameTaskTest, TasksEndWithTheirHost) {
  host->StartTask(host->Forever("tick"));
  engine.Destroy(&host->gameObject());
  engine.Step(0.1f);  // the task still runs in this frame; the host goes at its end
  engine.Step(0.1f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "tick"), 1);
  EXPECT_EQ(engine.tasks().activeCount(), 0u);
}

TEST_F(FrameTaskTest, ThrowingTaskIsEndedAndLoggedAndTheLoopGoesOn) {
  LogCapture log;
  host->StartTask(host->Throws());
  auto survivor = host->StartTask(host->Forever("alive"));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "task failed"));
  // Two entries for two frames: the survivor also got its step in the frame in which the other
  // task threw.
  EXPECT_EQ(std::count(j.begin(), j.end(), "alive"), 2);
  EXPECT_TRUE(survivor.running());
}

}  // namespace
}  // namespace velmora
