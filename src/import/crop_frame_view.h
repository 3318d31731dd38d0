#pragma once

#include <array>

#include "import/crop_frame.h"
#include "platform/core/event.h"
#include "platform/core/raster.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"

namespace velmora {

// The photo at its own aspect ratio with the crop square over it: the photo
// outside the square is dimmed, the square has a white outline drawn inside
// its edge, and nothing of it leaves the photo. Dragging moves the square,
// the wheel and a two-finger pinch resize it (spreading the fingers or
// turning the wheel away grows it), always within the photo. Lives on the
// photo's Image, centred in the area it is fitted into; its children are
// made in Awake.
//
// A very wide or tall photo (a panorama) fitted whole would leave a square
// too small to hold: it is drawn larger instead, so that its short side
// takes at least half the area's, and runs past the area (which clips it);
// the photo then slides along so the square always stays in view.
class CropFrameView : public Component, public IBeginDragHandler, public IDragHandler, public IScrollHandler {
 public:
  // Raised when the whole-pixel square changes.
  Event<> onCropChanged;

  // Shows photo fitted into area (local units) with the square over it.
  void Show(const RasterPtr& photo, Vector2 area);
  // Fits the shown photo into a new area (the screen turned), keeping the square.
  void FitInto(Vector2 area);
  // The photo's short side at least this share of the area's short side.
  static constexpr float kMinShortSideShare = 0.5f;
  const CropFrame& frame() const { return frame_; }
  // Changes the square as a gesture would (also for tests).
  void MoveBy(Vector2 photoPixels);
  void ScaleBy(float factor, Vector2 photoPoint);
  // A screen point (pixels, bottom-left origin) in photo pixels.
  Vector2 ScreenToPhoto(Vector2 screen) const;

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Changed(const pixelart::CropRect& before);
  void Layout();
  void FollowTheSquare(Vector2 photoSize, Rect square);
  float PhotoPixelsPerScreenPixel() const;

  CropFrame frame_;
  int photoWidth_ = 0;
  int photoHeight_ = 0;
  Vector2 area_;
  std::array<Ref<Image>, 4> dims_;  // below, above, left and right of the square
  Ref<Image> outline_;
  float pinchDistance_ = 0.0f;
};

}  // namespace velmora
