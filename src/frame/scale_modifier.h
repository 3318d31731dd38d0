#pragma once

#include "platform/scene/component.h"
#include "platform/ui/canvas.h"

namespace velmora {

// On the object of a UI canvas: at its start step, makes the canvas
// scaler fit the screen's width on screens narrower than 9:16 and its
// height otherwise. Later changes of the screen size are not followed.
class ScaleModifier : public Component {
 public:
  Ref<CanvasScaler> canvasScaler;

  // Screens with a width-to-height ratio below this fit the width.
  static constexpr float kWidthFitBelowRatio = 0.5625f;

 protected:
  void Start() override;
};

}  // namespace velmora
