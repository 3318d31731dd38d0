#pragma once

#include <array>

#include "platform/render/rect.h"
#include "platform/scene/layout_changes.h"
#include "platform/ui/transform.h"

namespace velmora {

class Camera;

enum class Axis { Horizontal, Vertical };

// A UI element's rectangle, placed in its parent's rectangle by anchors and
// a pivot as in the common game-engine canvas model:
//   size      = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot at  = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//               + anchoredPosition       (in the parent's local units)
// Local coordinates of the element have their origin at its pivot, so its
// rect() runs from -pivot * size to (1 - pivot) * size. A RectTransform
// without a RectTransform parent is placed in a zero-sized parent rectangle
// at the parent's origin (a canvas drives its own root rectangle).
class RectTransform : public Transform {
 public:
  static RectTransform* Of(const GameObject& object);
  static RectTransform& Ensure(GameObject& object);
  RectTransform* AsRect() override { return this; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  // Each setter counts as a layout change when it changes the value.
  void SetAnchors(Vector2 min, Vector2 max) { Change(anchorMin_, min), Change(anchorMax_, max); }
  void SetPivot(Vector2 v) { Change(pivot_, v); }
  void SetSizeDelta(Vector2 v) { Change(sizeDelta_, v); }
  void SetAnchoredPosition(Vector2 v) { Change(anchoredPosition_, v); }

  // Convenience set-ups.
  // Fills the parent with the given insets (left, bottom, right, top).
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Anchors and pivot at one point of the parent (0..1 per axis), with a fixed size.
  void Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size);
  // Changes sizeDelta so that the size along the axis becomes the given one.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local units (origin at the pivot).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // The parent's rectangle in the parent's local units.
  Rect parentRect() const;

  // The pivot's place in the parent's local space (x, y from the anchors;
  // z kept as set). Setting it changes anchoredPosition.
  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 position) override;

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The element's rectangle on screen, through the camera for a world-space
  // canvas (nullptr: world units are screen pixels).
  Rect ScreenRect(const Camera* camera) const;

  // Set by a canvas on its own root rectangle.
  void SetDrivenRect(const Rect& parentRectOverride) { Change(drivenParent_, parentRectOverride), Change(driven_, true); }

 private:
  template <typename T>
  static void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    LayoutChanges::Note();
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_;
  float z_ = 0.0f;
  bool driven_ = false;
  Rect drivenParent_;
};

// Screen/local conversions for UI elements.
namespace RectTransformUtility {
// Converts a screen position (pixels, bottom-left origin) into the element's
// local coordinates (origin at its pivot). camera: the camera that shows the
// element's canvas, nullptr for a screen-space canvas. Returns false (and
// leaves local unchanged) when the point cannot be converted.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
}  // namespace RectTransformUtility

}  // namespace velmora
