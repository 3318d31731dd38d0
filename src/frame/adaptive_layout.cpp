/*
 * Start and Update both run Follow, which compares the screen size with the last one seen and
 * hands a new ShapeFor result to `apply` when it differs. The stored size begins at -1, so the
 * first step counts as a change.
 */
#include "frame/adaptive_layout.h"

#include <cmath>

#include "frame/scale_modifier.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"

namespace velmora {

ScreenShape AdaptiveLayout::ShapeFor(const GameObject& object) {
  Engine* engine = Engine::Current();
  const int width = engine ? engine->input().screenWidth() : 0;
  const int height = engine ? engine->input().screenHeight() : 0;
  ScreenShape shape;
  shape.landscape = width > height;
  float factor = 1.0f;
  if (Canvas* canvas = Canvas::Of(object)) {
    // The canvas's scale choice for this screen comes first.
    if (ScaleModifier* modifier = canvas->GetComponent<ScaleModifier>()) modifier->Follow();
    if (const CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>())
      factor = scaler->ComputeScaleFactor(width, height);
  }
  // Written as a negation so that NaN is caught as well as zero and negatives. A 1080 x 1920
  // screen at factor 2 gives a canvas of 540 x 960.
  if (!(factor > 0.0f) || !std::isfinite(factor)) factor = 1.0f;
  shape.canvasSize = {static_cast<float>(width) / factor, static_cast<float>(height) / factor};
  return shape;
}

void AdaptiveLayout::Start() { Follow(); }

void AdaptiveLayout::Update() { Follow(); }

void AdaptiveLayout::Follow() {
  const InputState& input = engine().input();
  if (input.screenWidth() == width_ && input.screenHeight() == height_) return;
  // Stored even when `apply` is empty, so an `apply` set later waits for the next size change.
  width_ = input.screenWidth();
  height_ = input.screenHeight();
  if (apply) apply(ShapeFor(gameObject()));
}

}  // namespace velmora
