#include "platform/input/input.h"

namespace velmora {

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
