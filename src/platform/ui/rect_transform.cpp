/*
 * Derives a UI element's rectangle and position from its anchors, pivot, sizeDelta and anchored
 * position, and converts between screen and local points. Rectangles are computed on demand by
 * asking the parent for its own, up to a driven element or one without a rectangular parent. The
 * placing helpers work the other way, solving for the stored values that give a wanted result.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/camera.h"

namespace velmora {
namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (RectTransform* existing = Of(object)) return *existing;
  if (Transform::Of(object))
    Log::Warning("Object '" + object.name() +
                 "' has a plain Transform; its UI element gets a RectTransform that the plain one shadows");
  return *object.AddComponent<RectTransform>();
}

Rect RectTransform::parentRect() const {
  // A driven element uses the rectangle it was given and ignores its parent. Without a rectangular
  // parent the result is empty, which leaves sizeDelta as the whole size.
  if (driven_) return drivenParent_;
  if (Transform* p = parent())
    if (RectTransform* rect = p->AsRect()) return rect->rect();
  return {};
}

Rect RectTransform::rect() const {
  const Rect pr = parentRect();
  const Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  // The pivot is the local origin: in a parent 200 wide, anchors 0 to 1, sizeDelta -20 and pivot
  // 0.5 give width 180 and x = -90.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
  const Rect pr = parentRect();
  // The reference point lies between the anchors at the pivot's fraction, measured from the
  // parent's pivot. In a centred parent 200 wide, both anchors at 0 give -100.
  const float ax = pr.x + pr.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x);
  const float ay = pr.y + pr.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y);
  return {ax + anchoredPosition_.x, ay + anchoredPosition_.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  const Vector3 current = localPosition();
  // Only the difference is added, so the anchors stay as they are and the offset absorbs the move.
  SetAnchoredPosition(anchoredPosition_ + Vector2{position.x - current.x, position.y - current.y});
  z_ = position.z;
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  SetAnchors({0, 0}, {1, 1});
  // With anchors at the parent's edges the insets are offsets of the edges.
  SetSizeDelta({-(left + right), -(bottom + top)});
  // Insets of 10 left and 30 right with pivot 0.5 give sizeDelta -40 and x = -10; in a centred
  // parent 200 wide the element runs from -90 to 70.
  SetAnchoredPosition({Lerp(left, -right, pivot_.x), Lerp(bottom, -top, pivot_.y)});
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size) {
  SetAnchors(anchorAndPivot, anchorAndPivot);
  SetPivot(anchorAndPivot);
  SetAnchoredPosition(anchoredPosition);
  SetSizeDelta(size);
}

// Solves the size formula of rect() for sizeDelta: 150 wide while stretched over a parent of 200
// stores -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect pr = parentRect();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal)
    delta.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    delta.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
          TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::ScreenRect(const Camera* camera) const {
  const auto corners = GetWorldCorners();
  const Vector2 a = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const Vector2 b = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  // Taking the minimum and maximum keeps the size positive when a negative scale swaps the
  // corners.
  return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
  // Without a camera, world units are taken as screen pixels.
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local) {
  const Vector3 scale = rect.lossyScale();
  // A zero scale has no inverse; on failure `local` is left unwritten, so callers must check the
  // result first.
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  if (camera && camera->orthographicSize <= 0.0f) return false;
  const Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  local = rect.InverseTransformPoint(world).xy();
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace velmora
