#include "platform/input/input.h"

#include <cctype>
#include <string>
#include <utility>

namespace velmora {

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (lower[0] - '0'));
  static const std::pair<const char*, Key> kNamed[] = {{"escape", Key::Escape}, {"plus", Key::Plus},
                                                       {"minus", Key::Minus},   {"left", Key::Left},
                                                       {"right", Key::Right},   {"up", Key::Up},
                                                       {"down", Key::Down},     {"f", Key::F}};
  for (const auto& [known, key] : kNamed)
    if (lower == known) return key;
  return std::nullopt;
}

void InputState::BeginFrame() {
  pointerPressed_ = false;
  pointerReleased_ = false;
  wheelDelta_ = 0.0f;
  secondaryDelta_ = {};
  keysDown_.fill(false);
}

void InputState::SetPointer(Vector2 position, bool held, bool pressed, bool released) {
  pointerPosition_ = position;
  pointerHeld_ = held;
  pointerPressed_ = pointerPressed_ || pressed;
  pointerReleased_ = pointerReleased_ || released;
}

bool InputState::changedThisFrame() const {
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Stationary) return true;
  if (pointerPressed_ || pointerReleased_ || wheelDelta_ != 0.0f) return true;
  if (secondaryDelta_.x != 0.0f || secondaryDelta_.y != 0.0f) return true;
  for (const bool down : keysDown_)
    if (down) return true;
  return false;
}

}  // namespace velmora
