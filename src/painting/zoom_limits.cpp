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
  const float freeWidth = std::max(frame.screenWidth, 1.0f);
  const float freeHeight = std::max(screenHeight - frame.topInset - frame.bottomInset, 1.0f);
  // A non-square picture is shown in the same square; its longer side fits.
  const float fit = std::min(freeWidth, freeHeight) * (1.0f - 2.0f * kFitMargin);
  const float fittedPixelsPerUnit = fit / side;
  limits.maxScale = screenHeight / (2.0f * fittedPixelsPerUnit);

  const float cellWorld = side / static_cast<float>(LongerSide(frame));
  const float closePixelsPerUnit = ReadableCellPixels(frame.screenWidth, frame.screenHeight) / cellWorld;
  limits.minScale = std::min(screenHeight / (2.0f * closePixelsPerUnit), limits.maxScale / kSmallestZoomRange);

  // The band's centre lies (bottom - top) / 2 pixels above the screen's.
  const float bandCentreAbove = (frame.bottomInset - frame.topInset) * 0.5f;
  limits.fittedCameraY = -bandCentreAbove / fittedPixelsPerUnit;
  return limits;
}

float CellScreenPixels(const ZoomFrame& frame, float size) {
  if (size <= 0.0f) return 0.0f;
  return frame.pictureSide / static_cast<float>(LongerSide(frame)) * PixelsPerUnit(frame, size);
}

}  // namespace velmora
