#pragma once

namespace velmora {

// What the view camera's zoom limits are derived from: the picture, the
// world size of its square and the screen with the bars that cover it.
struct ZoomFrame {
  int pictureWidth = 1;
  int pictureHeight = 1;
  // Side of the picture's square in world units.
  float pictureSide = 1.0f;
  // Screen size and how far bars cover it from each edge, pixels: the top
  // bar, and the palette as a strip along the bottom (portrait) or as a
  // column at a side (landscape).
  float screenWidth = 1.0f;
  float screenHeight = 1.0f;
  float topInset = 0.0f;
  float bottomInset = 0.0f;
  float leftInset = 0.0f;
  float rightInset = 0.0f;
};

// Adds a bar's screen rectangle (pixels, origin bottom-left) to the inset
// of the edge it lies along: a strip across the whole width covers the
// top or the bottom it touches; a bar at one side (the palette's column
// in landscape) covers that side.
void CoverEdge(ZoomFrame& frame, float x, float y, float width, float height);

// Orthographic sizes of the closest and the farthest zoom, and where the
// camera sits for the fitted view.
struct ZoomLimits {
  // Closest zoom: a cell at least ReadableCellPixels wide.
  float minScale = 1.0f;
  // Farthest zoom: the whole picture fits in the area the bars leave free.
  float maxScale = 1.0f;
  // Camera x and y, relative to the picture's centre, that centre the
  // fitted picture in that free area.
  float fittedCameraX = 0.0f;
  float fittedCameraY = 0.0f;
};

// A fingertip: the closest zoom shows a cell this wide on a 1080-pixel-wide
// screen, in proportion on others, and never less than the size at which
// numbers are fully shown.
inline constexpr float kFingertipCellPixels = 56.0f;
inline constexpr float kFingertipScreenWidth = 1080.0f;
inline constexpr float kSmallestCloseCellPixels = 24.0f;
// Margin around the fitted picture, as a share of the free band.
inline constexpr float kFitMargin = 0.04f;
// The closest zoom is at least this many times closer than the farthest,
// so zooming in always enlarges (pictures so small that the fitted view
// already shows fingertip cells).
inline constexpr float kSmallestZoomRange = 2.0f;

// Cell width on screen (pixels) that the closest zoom shows on this screen.
float ReadableCellPixels(float screenWidth, float screenHeight);

ZoomLimits ComputeZoomLimits(const ZoomFrame& frame);

// Width in screen pixels of one picture cell at orthographic size `size`.
float CellScreenPixels(const ZoomFrame& frame, float size);

}  // namespace velmora
