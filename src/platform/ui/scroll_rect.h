#pragma once

#include "platform/core/event.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace velmora {

class RectTransform;

enum class MovementType {
  Unrestricted,
  Elastic,  // may be pulled past the edges and springs back
  Clamped,
};

// A scroll view: dragging inside it moves `content` within `viewport`
// (vertically, horizontally or both), with inertia after release; the
// viewport clips what lies outside it (it gets a RectMask2D at start).
// A drag that scrolls cancels the click of the control it began on.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // defaults to the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;          // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float scrollSensitivity = 40.0f;  // content units per wheel step
  // Raised with normalizedPosition whenever the content moves.
  Event<Vector2> onValueChanged;

  // 0..1 per axis: 0 = left / bottom end shown, 1 = right / top end shown.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }

  // Scrolls at once, as little as it takes, so that `child` (an element
  // inside the content) shows whole within the viewport with `margin`
  // screen pixels to spare, as far as the content reaches.
  void ScrollToShow(const RectTransform& child, float margin = 0.0f);

  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  RectTransform& ViewRect() const;
  Vector2 ContentOffset(Vector2 position) const;  // how far content lies outside the view
  void SetContentPosition(Vector2 position);

  bool dragging_ = false;
  Vector2 velocity_;
  Vector2 pointerStartLocal_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
};

}  // namespace velmora
