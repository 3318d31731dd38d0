#pragma once

#include <functional>

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace velmora {

// What a layout is chosen for: whether the screen is wider than tall, and
// the size of the canvas in its own units (the screen over the canvas's
// scale), so a layout can fill what is there.
struct ScreenShape {
  bool landscape = false;
  Vector2 canvasSize;
};

// Lays its object's part of the UI out for the screen's shape: calls
// `apply` at its start step and again whenever the screen's size changes
// (a resized or turned window), before the frame's layout pass. A hidden
// object follows when it is shown again.
class AdaptiveLayout : public Component {
 public:
  std::function<void(const ScreenShape&)> apply;

  // The shape of the screen for the canvas that holds `object`.
  static ScreenShape ShapeFor(const GameObject& object);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Follow();

  int width_ = -1;
  int height_ = -1;
};

}  // namespace velmora
