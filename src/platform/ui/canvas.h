#pragma once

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
  static void UpdateCanvases(Engine& engine);

  // Places the root rectangle for a screen of the given size (screen space).
  void FitToScreen(int screenWidth, int screenHeight);

 protected:
  void Awake() override;

 private:
  float scaleFactor_ = 1.0f;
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
