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

}  // namespace velmora
