#include "painting/zoom_limits.h"

#include <algorithm>

namespace velmora {
namespace {

int LongerSide(const ZoomFrame& frame) { return std::max(1, std::max(frame.pictureWidth, frame.pictureHeight)); }

// Screen pixels per world unit at orthographic size `size`.
float PixelsPerUnit(const ZoomFrame& frame, float size) { return frame.screenHeight / (2.0f * size); }

}  // namespace

float ReadableCellPixels(float screenWidth, float screenHeight) {
  const float shorter = std::min(screenWidth, screenHeight);
  return std::max(kFingertipCellPixels * shorter / kFingertipScreenWidth, kSmallestCloseCellPixels);
}

ZoomLimits ComputeZoomLimits(const ZoomFrame& frame) {
  ZoomLimits limits;
  const float side = std::max(frame.pictureSide, 1e-6f);
  const float screenHeight = std::max(frame.screenHeight, 1.0f);
  const float freeWidth = std::max(frame.screenWidth - frame.leftInset - frame.rightInset, 1.0f);
  const float freeHeight = std::max(screenHeight - frame.topInset - frame.bottomInset, 1.0f);
  // A non-square picture is shown in the same square; its longer side fits.
  const float fit = std::min(freeWidth, freeHeight) * (1.0f - 2.0f * kFitMargin);
  const float fittedPixelsPerUnit = fit / side;
  limits.maxScale = screenHeight / (2.0f * fittedPixelsPerUnit);

  const float cellWorld = side / static_cast<float>(LongerSide(frame));
  const float closePixelsPerUnit = ReadableCellPixels(frame.screenWidth, frame.screenHeight) / cellWorld;
  limits.minScale = std::min(screenHeight / (2.0f * closePixelsPerUnit), limits.maxScale / kSmallestZoomRange);

  // The free area's centre lies (bottom - top) / 2 pixels above the
  // screen's and (left - right) / 2 pixels right of it; the camera moves the
  // other way.
  const float freeCentreAbove = (frame.bottomInset - frame.topInset) * 0.5f;
  const float freeCentreRight = (frame.leftInset - frame.rightInset) * 0.5f;
  limits.fittedCameraY = -freeCentreAbove / fittedPixelsPerUnit;
  limits.fittedCameraX = -freeCentreRight / fittedPixelsPerUnit;
  return limits;
}

void CoverEdge(ZoomFrame& frame, float x, float y, float width, float height) {
  if (width <= 0.0f || height <= 0.0f) return;
  constexpr float kSlack = 1.0f;  // a pixel for rounding
  const bool left = x <= kSlack, right = x + width >= frame.screenWidth - kSlack;
  const bool bottom = y <= kSlack, top = y + height >= frame.screenHeight - kSlack;
  if ((left && right) || (!left && !right)) {
    // A strip across the screen (or a bar at neither side) covers the top
    // or the bottom it touches.
    if (bottom) frame.bottomInset = std::max(frame.bottomInset, y + height);
    if (top) frame.topInset = std::max(frame.topInset, frame.screenHeight - y);
  } else if (right) {
    frame.rightInset = std::max(frame.rightInset, frame.screenWidth - x);
  } else {
    frame.leftInset = std::max(frame.leftInset, x + width);
  }
}

float CellScreenPixels(const ZoomFrame& frame, float size) {
  if (size <= 0.0f) return 0.0f;
  return frame.pictureSide / static_cast<float>(LongerSide(frame)) * PixelsPerUnit(frame, size);
}

}  // namespace velmora
