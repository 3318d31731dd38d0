#include "frame/scale_modifier.h"

#include "platform/scene/engine.h"

namespace velmora {

void ScaleModifier::Start() {
  canvasScaler = GetComponent<CanvasScaler>();
  const InputState& screen = engine().input();
  const float ratio = static_cast<float>(screen.screenWidth()) / static_cast<float>(screen.screenHeight());
  if (CanvasScaler* scaler = canvasScaler.get()) scaler->matchWidthOrHeight = ratio < kWidthFitBelowRatio ? 0.0f : 1.0f;
}

}  // namespace velmora
