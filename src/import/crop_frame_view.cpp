/*
 * Lays a crop square over a photo and lets drags, the wheel and pinches move and scale it. Input
 * is turned from screen pixels into photo pixels and passed by MoveBy or ScaleBy to the CropFrame,
 * which holds the square. Changed then compares whole-pixel rectangles, and only a real difference
 * leads to a new layout and to onCropChanged. Awake makes the dimming panels and the outline that
 * Layout places, and Show must supply a photo before there is anything to lay out.
 */
#include "import/crop_frame_view.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace velmora {
namespace {

constexpr float kWheelStep = 1.1f;  // one wheel step grows or shrinks the square by a tenth
constexpr float kOutlineWidth = 6.0f;
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

void PlaceBottomLeft(Image& image, Vector2 position, Vector2 size) {
  RectTransform& rect = image.rectTransform();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  rect.SetAnchoredPosition(position);
  // Float rounding can leave a strip slightly below zero when the square touches the photo's edge,
  // so sizes stop at 0.
  rect.SetSizeDelta({std::max(0.0f, size.x), std::max(0.0f, size.y)});
}

}  // namespace

void CropFrameView::Awake() {
  // The order matters: Layout places the panels by index as below, above, left and right.
  const char* names[4] = {"CropDimBelow", "CropDimAbove", "CropDimLeft", "CropDimRight"};
  for (std::size_t i = 0; i < dims_.size(); ++i) {
    Image& dim = Widgets::MakePanel(gameObject(), names[i], kDim);
    // The panels let pointer events through, so that drags and scrolling reach the photo beneath.
    dim.raycastTarget = false;
    dims_[i] = &dim;
  }
  Image& outline = Widgets::MakePanel(gameObject(), "CropFrame", Color::White());
  outline.SetOutlineWidth(kOutlineWidth);
  outline.raycastTarget = false;
  outline_ = &outline;
}

void CropFrameView::Show(const RasterPtr& photo, Vector2 area) {
  Image* image = gameObject().GetComponent<Image>();
  if (!photo || photo->width() < 1 || photo->height() < 1 || image == nullptr) return;
  photoWidth_ = photo->width();
  photoHeight_ = photo->height();
  image->SetTexture(photo);
  // Every photo starts with a fresh centred square, set before FitInto because its layout reads
  // the frame. No onCropChanged is raised, so the caller reads frame() itself.
  frame_ = CropFrame(photoWidth_, photoHeight_);
  FitInto(area);
}

void CropFrameView::FitInto(Vector2 area) {
  RectTransform* self = RectTransform::Of(gameObject());
  if (!self || photoWidth_ < 1 || photoHeight_ < 1 || !(area.x > 0.0f) || !(area.y > 0.0f)) return;
  area_ = area;
  const float shortSide = static_cast<float>(std::min(photoWidth_, photoHeight_));
  const float fitted = std::min(area.x / static_cast<float>(photoWidth_), area.y / static_cast<float>(photoHeight_));
  // The photo normally fits whole, but its short side keeps a minimum share of the area's short
  // side. A 4000 x 1000 photo in 1000 x 560 fits at 0.25, leaving 250 units of height; if the
  // share asks for more, the photo becomes wider than the area.
  const float scale = std::max(fitted, kMinShortSideShare * std::min(area.x, area.y) / shortSide);
  self->SetSizeDelta({photoWidth_ * scale, photoHeight_ * scale});
  self->SetAnchoredPosition({0.0f, 0.0f});
  Layout();
}

void CropFrameView::FollowTheSquare(Vector2 photoSize, Rect square) {
  RectTransform* self = RectTransform::Of(gameObject());
  // The photo's centre from the area's centre; it moves only along a side
  // where the photo is larger than the area, and never shows past its ends.
  Vector2 offset = self->anchoredPosition();
  // Shifts the photo just enough to bring the square into the area. With area 1000, photo 3000, at
  // 0, start 2200 and length 300, the near edge is at 700 and the far one at 1000, so at becomes
  // -500 and the far edge lands on 500.
  const auto follow = [](float& at, float photo, float area, float start, float length) {
    const float from = at - photo / 2.0f + start;  // the square's near edge from the area's centre
    if (from < -area / 2.0f) at += -area / 2.0f - from;
    if (from + length > area / 2.0f) at -= from + length - area / 2.0f;
    // A photo no larger than the area has no slack, which pins it to the centre.
    const float slack = std::max(0.0f, (photo - area) / 2.0f);
    at = std::clamp(at, -slack, slack);
  };
  follow(offset.x, photoSize.x, area_.x, square.x, square.width);
  follow(offset.y, photoSize.y, area_.y, square.y, square.height);
  self->SetAnchoredPosition(offset);
}

void CropFrameView::Layout() {
  RectTransform* self = RectTransform::Of(gameObject());
  if (!self || photoWidth_ < 1 || !outline_) return;
  const Vector2 size = self->rect().size();
  const float unit = size.x / static_cast<float>(photoWidth_);  // local units per photo pixel (the same both ways)
  const pixelart::CropRect r = frame_.rect();
  const float left = r.x * unit, bottom = r.y * unit, side = r.width * unit;
  // The lower and upper strips take the full width and the side strips only the square's height,
  // so the half-transparent panels never overlap and darken a corner twice.
  PlaceBottomLeft(*dims_[0], {0.0f, 0.0f}, {size.x, bottom});
  PlaceBottomLeft(*dims_[1], {0.0f, bottom + side}, {size.x, size.y - bottom - side});
  PlaceBottomLeft(*dims_[2], {0.0f, bottom}, {left, side});
  PlaceBottomLeft(*dims_[3], {left + side, bottom}, {size.x - left - side, side});
  PlaceBottomLeft(*outline_, {left, bottom}, {side, side});
  FollowTheSquare(size, {left, bottom, side, side});
}

float CropFrameView::PhotoPixelsPerScreenPixel() const {
  const RectTransform* self = RectTransform::Of(gameObject());
  if (!self || photoWidth_ < 1) return 0.0f;
  const float screenWidth = self->ScreenRect(nullptr).width;
  // A photo 4000 pixels wide shown 1000 screen pixels wide gives 4, so a drag of 10 moves the
  // square by 40 photo pixels. Without a width on screen the result is 0 and drags move nothing.
  return screenWidth > 0.0f ? static_cast<float>(photoWidth_) / screenWidth : 0.0f;
}

Vector2 CropFrameView::ScreenToPhoto(Vector2 screen) const {
  const RectTransform* self = RectTransform::Of(gameObject());
  if (!self) return {};
  const Rect r = self->ScreenRect(nullptr);
  const float perPixel = PhotoPixelsPerScreenPixel();
  return {(screen.x - r.x) * perPixel, (screen.y - r.y) * perPixel};
}

void CropFrameView::MoveBy(Vector2 photoPixels) {
  const pixelart::CropRect before = frame_.rect();
  frame_.MoveBy(photoPixels);
  Changed(before);
}

void CropFrameView::ScaleBy(float factor, Vector2 photoPoint) {
  const pixelart::CropRect before = frame_.rect();
  frame_.ScaleBy(factor, photoPoint);
  Changed(before);
}

void CropFrameView::Changed(const pixelart::CropRect& before) {
  // A slow drag may move the frame by less than a pixel; the fraction stays in frame_ and adds up
  // until the rectangle changes.
  if (frame_.rect() == before) return;
  Layout();
  onCropChanged.Raise();
}

void CropFrameView::OnBeginDrag(PointerEventData&) {}

void CropFrameView::OnDrag(PointerEventData& event) {
  if (engine().input().touchCount() >= 2) return;  // a pinch, handled in Update
  const float perPixel = PhotoPixelsPerScreenPixel();
  MoveBy({event.delta.x * perPixel, event.delta.y * perPixel});
}

void CropFrameView::OnScroll(PointerEventData& event) {
  if (event.scrollDelta.y == 0.0f) return;
  // The power makes steps multiply: 2 steps give 1.21, and -1 gives about 0.909, which undoes one
  // step up.
  ScaleBy(std::pow(kWheelStep, event.scrollDelta.y), ScreenToPhoto(event.position));
}

void CropFrameView::Update() {
  const InputState& input = engine().input();
  if (input.touchCount() != 2) {
    // Zero means no pinch is under way. Lifting a finger or adding a third ends the pinch, so the
    // next one measures from its own starting distance.
    pinchDistance_ = 0.0f;
    return;
  }
  const Vector2 a = input.GetTouch(0).position;
  const Vector2 b = input.GetTouch(1).position;
  const float distance = std::hypot(a.x - b.x, a.y - b.y);
  const Vector2 middle{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
  if (pinchDistance_ <= 0.0f) {
    // A pinch belongs to the crop only when it starts over the photo where
    // it shows (a panorama runs past its area, which clips it).
    const RectTransform* self = RectTransform::Of(gameObject());
    const RectTransform* area = gameObject().parent() ? RectTransform::Of(*gameObject().parent()) : nullptr;
    if (self && self->ScreenRect(nullptr).Contains(middle) && (!area || area->ScreenRect(nullptr).Contains(middle)) &&
        distance > 0.0f)
      pinchDistance_ = distance;
    return;
  }
  if (distance > 0.0f) ScaleBy(distance / pinchDistance_, ScreenToPhoto(middle));
  // Each frame scales against the one before: from 200 to 220 is a factor of 1.1. A distance of 0
  // stored here leads back to the starting branch, so it is never divided by.
  pinchDistance_ = distance;
}

}  // namespace velmora
