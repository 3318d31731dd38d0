#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class Camera;
class Engine;
class RectTransform;

enum class RenderMode {
  ScreenSpaceOverlay,  // world units are screen pixels; drawn above everything
  WorldSpace,          // drawn through worldCamera (or the main camera)
};

// The root of a tree of UI elements. Graphics draw only under a canvas;
// nested canvases belong to their outermost canvas. A screen-space canvas
// drives its own RectTransform: it covers the screen, in units of screen
// pixels divided by the scale factor (see CanvasScaler).
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher orders draw later (on top) and receive pointer events first.
  int sortingOrder = 0;
  Ref<Camera> worldCamera;

  // The canvas that an object's UI draws in (outermost canvas above it), or nullptr.
  static Canvas* Of(const GameObject& object);

  bool isRootCanvas() const;
  float scaleFactor() const { return scaleFactor_; }
  // The camera that shows this canvas: nullptr for screen space.
  const Camera* renderCamera() const;

  // Lays out every canvas of the current engine now (layout groups, size
  // fitters, text) and rebuilds changed meshes, so that what changed this
  // frame is placed and drawn in this frame.
  static void ForceUpdateCanvases();
  // The frame loop's layout pass: lays out the canvases again only when
  // something that can move a layout changed since their last pass
  // (LayoutChanges); an unchanged frame costs a walk to the canvases.
  static void UpdateCanvases(Engine& engine);
  // The shown, enabled canvases with no canvas above them, in scene order.
  static std::vector<Canvas*> RootCanvases(Engine& engine);

  // Places the root rectangle for a screen of the given size (screen space).
  void FitToScreen(int screenWidth, int screenHeight);
  // Layout passes so far (the dirty flag is tested with it).
  int layoutPasses() const { return layoutPasses_; }

 protected:
  void Awake() override;

 private:
  static void LayOutCanvases(Engine& engine, bool always);

  float scaleFactor_ = 1.0f;
  uint64_t laidOutAt_ = 0;  // LayoutChanges::Count() at its last pass
  int layoutPasses_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a screen-space canvas to the screen: with ScaleWithScreenSize the
// factor blends, in log space, between fitting the reference width (match 0)
// and fitting the reference height (match 1):
//   factor = 2 ^ lerp(log2(W / refW), log2(H / refH), match)
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // used by ConstantPixelSize

  float ComputeScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace velmora
