/*
 * Maps between screen points and picture pixels in both directions and turns pointer presses into
 * events that carry pixels. A press raises OnTextureDown and starts a task that raises segments
 * until the release stops it. Both mappings read the element's rectangle and the main camera at
 * call time, so their results follow panning and zooming.
 */
#include "painting/ui_image_event_controller.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "painting/camera_controller.h"
#include "platform/core/log.h"
#include "platform/input/cell_locator.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace velmora {
namespace {

// floor(value) as a pixel coordinate. Far-off values are kept far off, and
// a value that is not a number (a picture element without size) lands
// outside the picture.
int32_t FloorToPixel(float value) {
  // Up to 2^24 a float holds every integer exactly, and the value fits int32_t; casting a float
  // beyond the integer's range would be undefined.
  constexpr float kLimit = 1 << 24;
  // NaN fails both range tests below, so without this line it would reach the cast.
  if (std::isnan(value)) return -1;
  const float floored = std::floor(value);
  if (floored < -kLimit) return static_cast<int32_t>(-kLimit);
  if (floored > kLimit) return static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(floored);
}

}  // namespace

void UIImageEventController::Awake() {
  pictureImage = GetComponent<Image>();
  if (pictureImage == nullptr)
    Log::Warning("UIImageEventController on '" + gameObject().name() + "' has no image element to map");
}

void UIImageEventController::OnEnable() {
  // The callback holds a Ref, not a bare this, so it answers nullopt once the controller is gone.
  cellLocatorId_ = CellLocator::Register(engine().services(), [ref = Ref<UIImageEventController>(this)](int x, int y) {
    return ref ? ref->GetScreenPosition({x, y}) : std::nullopt;
  });
}

void UIImageEventController::OnDisable() { CellLocator::Unregister(engine().services(), cellLocatorId_); }

PixelPosition UIImageEventController::GetPixel(Vector2 screenPos) const {
  const Image* image = pictureImage.get();
  if (!image) return {-1, -1};
  const RectTransform& rect = image->rectTransform();
  // A failed conversion leaves the point at the pivot.
  Vector2 local{0.0f, 0.0f};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPos, Camera::main(), local);

  const Vector2 size = rect.size();
  const Vector2 pivot = rect.pivot();
  // local is measured from the pivot; adding size * pivot moves the origin to the bottom-left
  // corner. With width 400, pivot 0.5 and local.x -100, u is (-100 + 200) / 400 = 0.25, which is
  // pixel 16 of a 64-pixel-wide texture.
  const float u = (local.x + size.x * pivot.x) / size.x;
  const float v = (local.y + size.y * pivot.y) / size.y;
  const auto& texture = image->texture();
  const int width = texture ? texture->width() : 0;
  const int height = texture ? texture->height() : 0;
  return {FloorToPixel(u * static_cast<float>(width)), FloorToPixel(v * static_cast<float>(height))};
}

std::optional<Vector2> UIImageEventController::GetScreenPosition(PixelPosition pixel) const {
  const Image* image = pictureImage.get();
  if (!image || !image->texture() || !image->gameObject().activeInHierarchy()) return std::nullopt;
  const int width = image->texture()->width();
  const int height = image->texture()->height();
  if (pixel.x < 0 || pixel.x >= width || pixel.y < 0 || pixel.y >= height) return std::nullopt;
  const RectTransform& rect = image->rectTransform();
  const Rect r = rect.rect();
  // The half pixel aims at the centre: in a rectangle 640 wide showing 64 pixels, pixel 0 lies at
  // r.x + 5.
  const Vector3 local{r.x + (static_cast<float>(pixel.x) + 0.5f) / static_cast<float>(width) * r.width,
                      r.y + (static_cast<float>(pixel.y) + 0.5f) / static_cast<float>(height) * r.height, 0.0f};
  return RectTransformUtility::WorldToScreenPoint(Camera::main(), rect.TransformPoint(local));
}

PixelPosition UIImageEventController::PixelUnderPointer() const {
  return GetPixel(engine().input().pointerPosition());
}

void UIImageEventController::OnPointerDown(PointerEventData& event) {
  // Panning with one finger is allowed only for gestures that began here.
  if (CameraController* view = CameraController::Instance()) view->BlockPanning();
  // Raised before the hold task starts, so subscribers see the press before its first segment.
  if (!OnTextureDown.empty()) OnTextureDown.Raise(GetPixel(event.position));
  // One pointer presses at a time: a hold task left running by an earlier
  // press whose release never came would otherwise keep raising segments.
  pointerHoldTask.Stop();
  pointerHoldTask = StartTask(PointerHoldTask());
}

void UIImageEventController::OnPointerUp(PointerEventData& event) {
  // Stopped before the event goes out, so no segment follows the release.
  pointerHoldTask.Stop();
  if (!OnTexturePointerUp.empty()) OnTexturePointerUp.Raise(GetPixel(event.position));
}

void UIImageEventController::OnPointerClick(PointerEventData& event) {
  if (!OnTextureClick.empty()) OnTextureClick.Raise(GetPixel(event.position));
}

Task UIImageEventController::PointerHoldTask() {
  PixelPosition p1 = PixelUnderPointer();
  // A press released before the task resumes raises no segment at all.
  co_await NextFrame{};
  // The loop has no exit of its own; it runs until the task is stopped.
  for (;;) {
    if (!OnTextureClickHold.empty()) OnTextureClickHold.Raise(p1, PixelUnderPointer());
    // Read again after the handlers ran: if one of them moved the view, the next segment starts
    // from the pixel now under the pointer.
    p1 = PixelUnderPointer();
    co_await NextFrame{};
  }
}

}  // namespace velmora
