/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle. The
 * setters and the pointer handlers all lead to Set, which clamps, stores, redraws and only then
 * raises the change event. Pointer input takes the path screen point, local point, fraction of the
 * track, value, so pressing and scripted changes obey the same limits.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/interaction.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // A NaN would pass through the clamp and differ from any stored value, so it becomes the minimum
  // here.
  if (std::isnan(v)) v = min_;
  // The ends may be given in reverse order, but std::clamp needs its lower bound first.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  float next = std::clamp(v, lo, hi);
  if (whole_) next = std::nearbyint(next);  // ties to even
  const bool changed = next != value_;
  value_ = next;
  // Redrawn even when the value is unchanged, because a new range moves the fill and handle too.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero below.
  if (max_ == min_) return 0.0f;
  // Works for reversed ends as well: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float& from = vertical ? lo.y : lo.x;
    float& to = vertical ? hi.y : hi.x;
    // A reversed fill grows from the far end: t = 0.25 from right to left spans 0.75 to 1.
    if (reverse)
      from = 1.0f - t;
    else
      to = t;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reverse ? 1.0f - t : t;
    handle->SetAnchors(vertical ? Vector2{0, at} : Vector2{at, 0}, vertical ? Vector2{1, at} : Vector2{at, 1});
  }
}

void Slider::SetFromPointer(const PointerEventData& event) {
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent's rectangle, so the pointer is measured against that same
  // parent.
  if (RectTransform* h = handleRect.get()) area = h->parent() ? h->parent()->AsRect() : nullptr;
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parent() ? f->parent()->AsRect() : nullptr;
  if (!area) area = RectTransform::Of(gameObject());
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, event.position, event.pressEventCamera, local))
    return;
  const Rect r = area->rect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const float extent = vertical ? r.height : r.width;
  if (extent <= 0.0f) return;
  // The rectangle's origin need not be zero: with r.x = -100 and width 200, a local x of -50 gives
  // 0.25.
  float t = vertical ? (local.y - r.y) / r.height : (local.x - r.x) / r.width;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  if (!interactable || !GroupsAllowInteraction(gameObject())) return;
  SetFromPointer(event);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& event) {
  if (!interactable || !GroupsAllowInteraction(gameObject())) return;
  SetFromPointer(event);
}

}  // namespace velmora
