#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class CameraController;
class CanvasGroup;

// Fades a UI layer (the number labels) with the zoom. With the view's
// pictureSide known it fades by the cells' size on screen: alpha `min`
// while a cell is at least kReadableCellPixels wide, `max` at
// kHiddenCellPixels and below, linear between. Otherwise it fades over a
// band of orthographic sizes: `min` at the closest zoom, `max` towards the
// farthest.
class FadeController : public Component {
 public:
  // Numbers take 0.64 of a cell: from 13 px cells their digits are over
  // 8 px tall and read (a 24-cell picture fitted on a 360 x 640 screen);
  // below 9 px cells they are a blur.
  static constexpr float kReadableCellPixels = 13.0f;
  static constexpr float kHiddenCellPixels = 9.0f;

  // The view camera's controller. Set in the scene.
  Ref<CameraController> cameraController;
  // The group alpha on this object, found at start.
  Ref<CanvasGroup> canvasGroup;
  // Alpha at the closest zoom and at the farthest. Set in the scene.
  float min = 1.0f;
  float max = 0.0f;
  // Width of the fade band, set at start.
  float factor = 0.0f;

 protected:
  // Runs after the camera controller has started (it sets MINSCALE).
  void Start() override;
  void Update() override;
};

}  // namespace velmora
