/*
 * Finds the root canvases, fits the screen-space ones to the screen through their RectTransform,
 * and lays out those whose last pass is out of date. Each canvas remembers the change count of its
 * last pass, and comparing it with the current count decides whether it needs another. Fitting has
 * to come before the count is read, so that a resize is seen in the same pass.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/depth_first.h"
#include "platform/scene/engine.h"
#include "platform/scene/layout_changes.h"
#include "platform/ui/camera.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

Canvas* Canvas::Of(const GameObject& object) {
  Canvas* found = nullptr;
  // Walks to the very top and lets later matches overwrite earlier ones, which leaves the
  // outermost canvas.
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

const Camera* Canvas::renderCamera() const {
  if (renderMode != RenderMode::WorldSpace) return nullptr;
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
  if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  const auto* scaler = GetComponent<CanvasScaler>();
  float factor = scaler ? scaler->ComputeScaleFactor(screenWidth, screenHeight) : 1.0f;
  // Written as a negated comparison so that NaN is caught too; the factor divides the screen size
  // below.
  if (!(factor > 0.0f) || !std::isfinite(factor)) factor = 1.0f;
  scaleFactor_ = factor;
  RectTransform& rt = RectTransform::Ensure(gameObject());
  // The canvas covers the screen with its lower-left corner at the origin:
  // world units of screen-space UI are screen pixels.
  rt.SetDrivenRect({});
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({0, 0});
  // Size and scale cancel out: a screen 1080 pixels wide at factor 1.5 gives a rectangle of 720
  // units, scaled back to 1080 pixels.
  rt.SetSizeDelta({static_cast<float>(screenWidth) / factor, static_cast<float>(screenHeight) / factor});
  rt.SetLocalScale({factor, factor, 1.0f});
}

std::vector<Canvas*> Canvas::RootCanvases(Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentArea()})
    for (const auto& root : scene->roots())
      // Canvases are usually roots, but may sit anywhere below plain objects.
      VisitDepthFirst(*root, [&](GameObject& o) {
        if (!o.activeSelf()) return Walk::Skip;
        auto* canvas = o.GetComponent<Canvas>();
        if (!canvas || !canvas->enabled()) return Walk::Into;
        canvases.push_back(canvas);
        // Not entering a found canvas keeps the canvases nested in it out of the list.
        return Walk::Skip;
      });
  return canvases;
}

void Canvas::LayOutCanvases(Engine& engine, bool always) {
  const int w = engine.input().screenWidth();
  const int h = engine.input().screenHeight();
  const std::vector<Canvas*> canvases = RootCanvases(engine);
  // A new screen size counts as a change of the canvases' own rectangles.
  for (Canvas* canvas : canvases) canvas->FitToScreen(w, h);
  const uint64_t now = LayoutChanges::Count();
  LayoutChanges::Quiet quiet;
  for (Canvas* canvas : canvases) {
    if (always || canvas->laidOutAt_ != now) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Ensure(canvas->gameObject()));
      ++canvas->layoutPasses_;
    }
    // Stores the count read before the loop, so a change counted during layout makes the next
    // update run again.
    canvas->laidOutAt_ = now;
  }
}

void Canvas::UpdateCanvases(Engine& engine) { LayOutCanvases(engine, false); }

void Canvas::ForceUpdateCanvases() {
  if (Engine* engine = Engine::Current()) LayOutCanvases(*engine, true);
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // The divisions and logarithms below need positive sizes.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0)
    return 1.0f;
  const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With a reference of 1080 x 1920, a 2160 x 1920 screen has logs 1 and 0: match 0 gives factor
  // 2, match 1 gives 1, and match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace velmora
