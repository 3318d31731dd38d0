#pragma once

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace velmora {

// An orthographic camera looking down -z at the xy plane. Its position is
// the world position of its object's Transform; orthographicSize is half the
// visible height in world units; the view fills the whole screen.
class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.96f, 0.95f, 0.93f, 1.0f};
  // Marks the scene's main camera (the first shown one wins).
  bool isMain = true;
  // Cameras draw in ascending depth; world-space canvases follow their camera.
  int depth = 0;

  // The first shown main camera of the current engine, or nullptr.
  static Camera* main();

  // Screen size in pixels (from the engine's input state).
  int pixelWidth() const;
  int pixelHeight() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  // Screen position in pixels (bottom-left origin); z is passed through.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace velmora
