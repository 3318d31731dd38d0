/*
 * Moves a content rectangle inside a viewport from drags, wheel steps, direct calls and per-frame
 * motion. Each path computes a wanted anchored position, asks ContentOffset how far that would
 * leave the content outside the view, and hands the result to SetContentPosition, which applies it
 * and raises the event. Drag handlers place the content directly, while Update measures its speed
 * during the drag and uses that speed for coasting or springing back afterwards. Wheel steps and
 * jumps clear the speed so that no earlier fling carries on.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace velmora {
namespace {

// Turns an overshoot into the smaller distance shown, which nears viewSize but stays below it.
// With a view of 400, an overshoot of 100 gives (1 - 1 / 1.1375) * 400, about 48. The sign of the
// input is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Critically damped spring towards target (as game engines' SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
  }
  return result;
}

float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return *v;
  return RectTransform::Ensure(gameObject());
}

void ScrollRect::Start() {
  GameObject& view = ViewRect().gameObject();
  if (!view.GetComponent<RectMask2D>()) view.AddComponent<RectMask2D>();
}

namespace {
// The content's rectangle in the view's local units, moved by `shift`.
Rect ContentBounds(const RectTransform& view, const RectTransform& content, Vector2 shift) {
  // Two opposite corners span the box as long as the content isn't rotated against the view; min
  // and max below keep it valid when an axis is mirrored.
  const auto corners = content.GetWorldCorners();
  const Vector2 a = view.InverseTransformPoint(corners[0]).xy();
  const Vector2 b = view.InverseTransformPoint(corners[2]).xy();
  return Rect::MinMax(std::min(a.x, b.x) + shift.x, std::min(a.y, b.y) + shift.y, std::max(a.x, b.x) + shift.x,
                      std::max(a.y, b.y) + shift.y);
}
}  // namespace

// Returns the correction to add to a position, not the overshoot itself. `shift` is a move not yet
// applied, so callers can test a position before setting it. With a view of 0 to 100 and taller
// content whose top would be at 80, offset.y is +20.
Vector2 ScrollRect::ContentOffset(Vector2 shift) const {
  Vector2 offset;
  RectTransform* c = content.get();
  if (!c || movementType == MovementType::Unrestricted) return offset;
  const Rect view = ViewRect().rect();
  const Rect bounds = ContentBounds(ViewRect(), *c, shift);
  if (horizontal) {
    if (bounds.width < view.width)
      offset.x = view.xMin() - bounds.xMin();  // short content stays at the left edge
    else if (bounds.xMin() > view.xMin())
      offset.x = view.xMin() - bounds.xMin();
    else if (bounds.xMax() < view.xMax())
      offset.x = view.xMax() - bounds.xMax();
  }
  if (vertical) {
    if (bounds.height < view.height)
      offset.y = view.yMax() - bounds.yMax();  // short content stays at the top
    else if (bounds.yMax() < view.yMax())
      offset.y = view.yMax() - bounds.yMax();
    else if (bounds.yMin() > view.yMin())
      offset.y = view.yMin() - bounds.yMin();
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  // A locked axis keeps its present coordinate, whatever the caller computed for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  // Listeners hear only of real moves, and after the position is set, so they can read the new
  // state.
  if (position == current) return;
  c->SetAnchoredPosition(position);
  onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  RectTransform* c = content.get();
  if (!c) return;
  // Taking hold of coasting content stops it.
  velocity_ = {};
  dragging_ = true;
  pointerStartLocal_ = {};
  // From the press, so the content keeps the point under the finger.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), event.pressPosition, event.pressEventCamera,
                                                           pointerStartLocal_);
  contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& event) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), event.position, event.pressEventCamera,
                                                                local))
    return;
  // Measured from the start of the drag rather than added up per event, so the elastic reduction
  // below never compounds.
  Vector2 position = contentStart_ + (local - pointerStartLocal_);
  const Vector2 offset = ContentOffset(position - c->anchoredPosition());
  // Pins the content to the edge first; the elastic case then gives back part of the overshoot.
  // Pulled 100 past the left edge of a 400 wide view, offset.x is -100 and the content rests about
  // 48 past it.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewRect().rect();
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

// The velocity is left alone, since the next Update coasts or springs back with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& event) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 position = c->anchoredPosition();
  const float steps = event.scrollDelta.y;
  if (vertical)
    position.y -= steps * scrollSensitivity;  // wheel away from the user shows what lies above
  else if (horizontal)
    position.x += steps * scrollSensitivity;
  // Elastic content is held at its edges here too; only drags and inertia take it past them.
  if (movementType != MovementType::Unrestricted) position += ContentOffset(position - c->anchoredPosition());
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::ScrollToShow(const RectTransform& child, float margin) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect view = ViewRect().ScreenRect(nullptr);
  const Rect shown = child.ScreenRect(nullptr);
  const Rect local = ViewRect().rect();
  if (view.width <= 0.0f || view.height <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
  // Screen pixels the child must move on each axis.
  const auto shift = [margin](float lo, float hi, float childLo, float childHi) {
    // The margin shrinks to half the free space, so both sides can be met: a view of 100, a child
    // of 80 and a margin of 30 leave room for 10. A child larger than the view gets 0.
    const float room = std::min(margin, std::max(0.0f, ((hi - lo) - (childHi - childLo)) * 0.5f));
    if (childLo < lo + room) return lo + room - childLo;
    if (childHi > hi - room) return hi - room - childHi;
    return 0.0f;
  };
  const Vector2 screenShift{horizontal ? shift(view.xMin(), view.xMax(), shown.xMin(), shown.xMax()) : 0.0f,
                            vertical ? shift(view.yMin(), view.yMax(), shown.yMin(), shown.yMax()) : 0.0f};
  if (screenShift == Vector2{}) return;
  Vector2 position = c->anchoredPosition();
  // Converts screen pixels to the view's local units: 100 pixels in a view 1080 pixels and 540
  // units wide become 50 units.
  position += Vector2{screenShift.x * local.width / view.width, screenShift.y * local.height / view.height};
  if (movementType != MovementType::Unrestricted) position += ContentOffset(position - c->anchoredPosition());
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::Update() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = engine().time().deltaTime;
  // Keeps the division by dt below valid and leaves previousPosition_ untouched while time stands
  // still.
  if (dt <= 0.0f) return;
  const Vector2 offset = ContentOffset({});
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      const bool enabled = axis == 0 ? horizontal : vertical;
      if (!enabled) {
        AxisOf(velocity_, axis) = 0.0f;
        continue;
      }
      float& v = AxisOf(velocity_, axis);
      float& p = AxisOf(position, axis);
      if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
        // The spring takes over the coasting velocity, so a fling runs on past the edge before it
        // returns. It works with inertia off as well.
        p = SmoothDamp(p, p + AxisOf(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
      } else if (inertia) {
        // The power makes the decay independent of frame rate: at 0.135, one step of 1 s or two of
        // 0.5 s both leave 13.5 %.
        v *= std::pow(decelerationRate, dt);
        // Ends the endless tail of the decay, so resting content skips this block.
        if (std::fabs(v) < 1.0f) v = 0.0f;
        p += v * dt;
      } else {
        v = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Tested after the move, so the content lands exactly on the edge, and only the axis that
      // hit it loses its speed.
      const Vector2 clamp = ContentOffset(position - c->anchoredPosition());
      position += clamp;
      if (clamp.x != 0.0f) velocity_.x = 0.0f;
      if (clamp.y != 0.0f) velocity_.y = 0.0f;
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    const Vector2 moved = (c->anchoredPosition() - previousPosition_) / dt;
    // Smooths the measured speed over several frames: at 60 frames per second each contributes
    // about a sixth, and from 0.1 s upwards the newest counts fully. Holding still before release
    // therefore lets the fling die away.
    const float k = std::min(dt * 10.0f, 1.0f);
    velocity_ = velocity_ + (moved - velocity_) * k;
  }
  // Recorded outside drags too, so a new drag doesn't measure from a stale position.
  previousPosition_ = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  if (!c) return {};
  const Rect view = ViewRect().rect();
  const Rect bounds = ContentBounds(ViewRect(), *c, {});
  // The share of the hidden length lying before the view's low edge: view 0 to 100 and content -50
  // to 250 give 50 / 200 = 0.25. An elastic pull can take it outside 0 to 1. With nothing hidden
  // there is no length to divide by, so it reports one end or the other.
  auto axis = [](float viewMin, float contentMin, float hidden) {
    if (hidden <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
  };
  return {axis(view.xMin(), bounds.xMin(), bounds.width - view.width),
          axis(view.yMin(), bounds.yMin(), bounds.height - view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect view = ViewRect().rect();
  const Rect bounds = ContentBounds(ViewRect(), *c, {});
  Vector2 position = c->anchoredPosition();
  const float hiddenX = bounds.width - view.width, hiddenY = bounds.height - view.height;
  // Inverse of normalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 before the
  // view's. The value isn't limited to 0 to 1, and an axis with nothing hidden stays put.
  if (hiddenX > 0.0f) position.x += (view.xMin() - value.x * hiddenX) - bounds.xMin();
  if (hiddenY > 0.0f) position.y += (view.yMin() - value.y * hiddenY) - bounds.yMin();
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({horizontalNormalizedPosition(), y}); }

}  // namespace velmora
