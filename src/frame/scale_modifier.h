#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/canvas.h"

namespace velmora {

// On the object of a UI canvas: makes the canvas scaler fit the screen's
// width on portrait screens narrower than 9:16 and its height otherwise.
// A landscape screen (wider than tall) gets the same rule turned a quarter:
// the reference resolution is turned to landscape, and screens wider than
// 16:9 fit the height, the others the width, so text and controls keep the
// size they had before the screen turned. The choice is made at the start
// step and again whenever the screen's size changes (a resized window).
class ScaleModifier : public Component {
 public:
  Ref<CanvasScaler> canvasScaler;

  // Screens with a short-to-long side ratio below this fit the short side.
  static constexpr float kWidthFitBelowRatio = 0.5625f;

  struct Choice {
    Vector2 referenceResolution;
    float matchWidthOrHeight = 0.0f;
  };
  // The scaler settings for a screen, from the portrait reference resolution
  // the canvas was authored for.
  static Choice ChoiceFor(int screenWidth, int screenHeight, Vector2 portraitReference);

  // Applies the choice for the current screen if the screen changed since
  // the last one (the start step and every frame call it; layouts that
  // depend on the canvas size call it first).
  void Follow();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool adopted_ = false;
  Vector2 portraitReference_;
  int width_ = -1;
  int height_ = -1;
};

}  // namespace velmora
