#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class Camera;
class CanvasGroup;
class GenerateNumberTexture;

// Hides the number labels while they are drawn too small to read: below
// kMinReadableEm screen pixels per em the group alpha on this object is 0
// (nothing of the layer is drawn), otherwise 1. It sits above the layer
// that fades with the zoom, so the two alphas multiply.
class NumberLayerDetail : public Component {
 public:
  // Smallest on-screen font size (em height in pixels) at which numbers show.
  static constexpr float kMinReadableEm = 6.0f;

  Ref<GenerateNumberTexture> numbers;  // the labels' builder
  Ref<Camera> camera;                  // the camera that shows them

  // The labels' font size on screen now, in pixels (0 without labels).
  float ScreenEm() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<CanvasGroup> group_;
};

}  // namespace velmora
