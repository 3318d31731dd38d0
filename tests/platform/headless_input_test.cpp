/*
 * Feeds scripted pointer, finger, key and wheel events through HeadlessInput and checks the
 * InputState the engine shows frame by frame. Events are queued on the input system between
 * frames, and Step runs one frame and returns the resulting state. The first finger drives both
 * touch 0 and the pointer, while the second appears as touch 1.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_input.h"
#include "platform/scene/engine.h"

namespace velmora::testing {
namespace {

class HeadlessInputTest : public ::testing::Test {
 protected:
  // The engine gets the same shared object as the test, so events queued through input_ reach the
  // running system.
  HeadlessInputTest() : input_(std::make_shared<HeadlessInput>()) { engine_.AddSystem(input_); }
  // Returns a reference to the engine's own state, not a snapshot. The tests hold on to it and
  // read new values after each later Step.
  const InputState& Step() {
    engine_.Step(1.0f / 60.0f);
    return engine_.input();
  }
  Engine engine_;
  std::shared_ptr<HeadlessInput> input_;
};

TEST_F(HeadlessInputTest, PointerAndTouchZeroFollowOneGesture) {
  input_->Down({10, 20});
  const InputState& s = Step();
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(s.pointerPressedThisFrame());
  EXPECT_TRUE(s.pointerHeld());
  EXPECT_EQ(s.pointerPosition(), (Vector2{10, 20}));

  Step();
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(s.pointerPressedThisFrame());

  input_->Move({15, 25});
  Step();
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
  // The move from (10, 20) to (15, 25) gives a delta of 5 on both axes.
  EXPECT_EQ(s.GetTouch(0).deltaPosition, (Vector2{5, 5}));

  input_->Up({15, 25});
  Step();
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(s.pointerReleasedThisFrame());
  EXPECT_FALSE(s.pointerHeld());

  Step();
  EXPECT_EQ(s.touchCount(), 0);
  EXPECT_FALSE(s.pointerReleasedThisFrame());
}

// The release is held back one frame, so a press that starts and ends between two frames is still
// seen as held.
TEST_F(HeadlessInputTest, DownAndUpBeforeOneFrameLastTwoFrames) {
  input_->Down({1, 1});
  input_->Up({1, 1});
  const InputState& s = Step();
  EXPECT_TRUE(s.pointerPressedThisFrame());
  EXPECT_FALSE(s.pointerReleasedThisFrame());
  Step();
  EXPECT_TRUE(s.pointerReleasedThisFrame());
}

TEST_F(HeadlessInputTest, SecondFingerIsTouchOne) {
  input_->Down({0, 0});
  Step();
  input_->Down2({100, 0});
  const InputState& s = Step();
  ASSERT_EQ(s.touchCount(), 2);
  EXPECT_EQ(s.GetTouch(1).phase, TouchPhase::Began);
  input_->Move({-10, 0});
  input_->Move2({110, 0});
  Step();
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(s.GetTouch(1).deltaPosition, (Vector2{10, 0}));
  input_->Up2({110, 0});
  Step();
  EXPECT_EQ(s.GetTouch(1).phase, TouchPhase::Ended);
  Step();
  // The ended touch stays for the frame that reports it and is gone in the next, leaving the first
  // finger.
  EXPECT_EQ(s.touchCount(), 1);
  // Lifting a finger that is not down changes nothing.
  input_->Up2({0, 0});
  Step();
  EXPECT_EQ(s.touchCount(), 1);
}

TEST_F(HeadlessInputTest, KeysWheelAndScreenSizeLastOneFrame) {
  input_->SetScreenSize(1080, 1920);
  input_->PressKey(Key::Escape);
  input_->AddWheel(2);
  const InputState& s = Step();
  EXPECT_TRUE(s.GetKeyDown(Key::Escape));
  EXPECT_FLOAT_EQ(s.wheelDelta(), 2);
  EXPECT_EQ(s.screenWidth(), 1080);
  Step();
  EXPECT_FALSE(s.GetKeyDown(Key::Escape));
  EXPECT_FLOAT_EQ(s.wheelDelta(), 0);
}

}  // namespace
}  // namespace velmora::testing
