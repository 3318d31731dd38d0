#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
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

// Keys the game reads: Escape (also the phone's back key), the digits of
// the top row and the keypad, + and - (also =), the arrows and F, and for
// text fields Backspace and Enter.
enum class Key {
  Escape,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Plus, Minus, Left, Right, Up, Down, F, Backspace, Enter,
  Count
};

// The key a script names ("escape", "0" ... "9", "plus", "minus", "left",
// "right", "up", "down", "f"; any case), or nothing.
std::optional<Key> KeyFromName(std::string_view name);
// The names KeyFromName knows, for messages.
inline constexpr const char* kKeyNames = "escape, 0-9, plus, minus, left, right, up, down, f, backspace, enter";

// A window's points against its drawable pixels: on a HiDPI display a
// window of W x H points draws W x H times the display's scale in pixels.
// The game lays out and draws in pixels (its canvases scale with them, so
// text and controls keep their size in points); pointer positions, which
// come in points from the top-left, become screen pixels from the
// bottom-left.
struct WindowPixels {
  int pixelWidth = 1;
  int pixelHeight = 1;
  float pixelsPerPointX = 1.0f;
  float pixelsPerPointY = 1.0f;

  static WindowPixels For(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);
  Vector2 ToScreen(float pointX, float pointY) const {
    return {pointX * pixelsPerPointX, static_cast<float>(pixelHeight) - pointY * pixelsPerPointY};
  }
};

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
  // Text typed this frame (UTF-8), for the text field that has the focus.
  const std::string& typedText() const { return typedText_; }
  // Whether a text field has the focus and wants typed text: a backend
  // starts the platform's text input for it (a phone shows its keyboard).
  bool textInputWanted() const { return textInputWanted_; }
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }

  // Whether anything of the input moved this frame (a touch that is not
  // stationary, a press, a release, the wheel, a key, a secondary drag).
  bool changedThisFrame() const;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Screen pixels per point: a CSS pixel in the browser, 1/160 inch on
  // other screens (1 where the backend cannot tell).
  float pixelsPerPoint() const { return pixelsPerPoint_; }

  // --- written by backends ---
  // Clears the per-frame flags (pressed/released/keys/wheel/deltas).
  void BeginFrame();
  void SetScreenSize(int width, int height) { screenWidth_ = width, screenHeight_ = height; }
  void SetPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio > 0.0f ? ratio : 1.0f; }
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void SetPointer(Vector2 position, bool held, bool pressed, bool released);
  void AddWheel(float delta) { wheelDelta_ += delta; }
  void SetSecondary(bool held, Vector2 delta) { secondaryHeld_ = held, secondaryDelta_ = delta; }
  void PressKey(Key key) { keysDown_[static_cast<int>(key)] = true; }
  void AddText(std::string_view utf8) { typedText_ += utf8; }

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
  std::string typedText_;
  bool textInputWanted_ = false;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  float pixelsPerPoint_ = 1.0f;
};

}  // namespace velmora
