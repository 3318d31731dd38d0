#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/core/vector.h"

namespace velmora {

// Screen positions are in pixels with the origin at the bottom-left corner of
// the window and y growing upward. Backends convert from their own origin.

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Count };

// What the game reads of the input devices during one frame. A backend
// writes it at the start of each frame (BeginFrame, then the setters).
class InputState {
 public:
  // --- read by game code ---
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }

  // Primary pointer: the left mouse button or touch 0.
  Vector2 pointerPosition() const { return pointerPosition_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressedThisFrame() const { return pointerPressed_; }
  bool pointerReleasedThisFrame() const { return pointerReleased_; }

  // Desktop extras: wheel steps this frame (positive = away from the user)
  // and the secondary (right or middle) button used for panning.
  float wheelDelta() const { return wheelDelta_; }
  bool secondaryHeld() const { return secondaryHeld_; }
  Vector2 secondaryDelta() const { return secondaryDelta_; }

  bool GetKeyDown(Key key) const { return keysDown_[static_cast<int>(key)]; }

  // Whether anything of the input moved this frame (a touch that is not
  // stationary, a press, a release, the wheel, a key, a secondary drag).
  bool changedThisFrame() const;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // --- written by backends ---
  // Clears the per-frame flags (pressed/released/keys/wheel/deltas).
  void BeginFrame();
  void SetScreenSize(int width, int height) { screenWidth_ = width, screenHeight_ = height; }
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void SetPointer(Vector2 position, bool held, bool pressed, bool released);
  void AddWheel(float delta) { wheelDelta_ += delta; }
  void SetSecondary(bool held, Vector2 delta) { secondaryHeld_ = held, secondaryDelta_ = delta; }
  void PressKey(Key key) { keysDown_[static_cast<int>(key)] = true; }

 private:
  std::vector<Touch> touches_;
  Vector2 pointerPosition_;
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  float wheelDelta_ = 0.0f;
  bool secondaryHeld_ = false;
  Vector2 secondaryDelta_;
  std::array<bool, static_cast<int>(Key::Count)> keysDown_{};
  int screenWidth_ = 540;
  int screenHeight_ = 960;
};

}  // namespace velmora
