/*
 * Keeps the input the game reads during a frame, and converts key names to keys and window points
 * to pixels. A backend calls BeginFrame first and the setters after it; the other way round, the
 * presses just reported would be wiped.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace velmora {

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Relies on the digit keys standing in order in Key: "7" becomes Digit0 + 7.
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (lower[0] - '0'));
  static const std::pair<const char*, Key> kNamed[] = {{"escape", Key::Escape}, {"plus", Key::Plus},
                                                       {"minus", Key::Minus},   {"left", Key::Left},
                                                       {"right", Key::Right},   {"up", Key::Up},
                                                       {"down", Key::Down},     {"f", Key::F},
                                                       {"backspace", Key::Backspace}, {"enter", Key::Enter}};
  for (const auto& [known, key] : kNamed)
    if (lower == known) return key;
  return std::nullopt;
}

// Held buttons, touches and the pointer position are states, not events, and stay until a setter
// replaces them.
void InputState::BeginFrame() {
  pointerPressed_ = false;
  pointerReleased_ = false;
  wheelDelta_ = 0.0f;
  secondaryDelta_ = {};
  keysDown_.fill(false);
  typedText_.clear();
}

void InputState::SetPointer(Vector2 position, bool held, bool pressed, bool released) {
  pointerPosition_ = position;
  pointerHeld_ = held;
  // Or-ed, so a press and a release reported by separate calls in one frame both survive.
  pointerPressed_ = pointerPressed_ || pressed;
  pointerReleased_ = pointerReleased_ || released;
}

bool InputState::changedThisFrame() const {
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Stationary) return true;
  if (pointerPressed_ || pointerReleased_ || wheelDelta_ != 0.0f || !typedText_.empty()) return true;
  if (secondaryDelta_.x != 0.0f || secondaryDelta_.y != 0.0f) return true;
  for (const bool down : keysDown_)
    if (down) return true;
  return false;
}

// Pixel sizes below 1 become 1. A width of 400 points on 800 pixels gives 2 pixels per point; 0
// points give 1 instead of a division by zero.
WindowPixels WindowPixels::For(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight) {
  WindowPixels window;
  window.pixelWidth = std::max(pixelWidth, 1);
  window.pixelHeight = std::max(pixelHeight, 1);
  window.pixelsPerPointX = pointWidth > 0 ? static_cast<float>(window.pixelWidth) / static_cast<float>(pointWidth) : 1.0f;
  window.pixelsPerPointY = pointHeight > 0 ? static_cast<float>(window.pixelHeight) / static_cast<float>(pointHeight) : 1.0f;
  return window;
}

}  // namespace velmora
