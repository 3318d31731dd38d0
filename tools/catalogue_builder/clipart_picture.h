#pragma once

#include "pixelart/pixel_image.h"

namespace velmora::tools {

// The grids of clip art, the detailed scenes up to 128 cells, and the
// colour cap of each.
struct ClipArtGrid {
  int cells;
  int maxColours;
};
inline constexpr ClipArtGrid kClipArtGrids[] = {{64, 32}, {96, 40}, {128, 40}};

// The rendered side of a clip art: several times the largest grid, so
// every cell averages many pixels.
inline constexpr int kClipArtRenderSide = 640;

struct ClipArtPicture {
  int cells = 0;
  pixelart::PalettePicture picture;  // empty when nothing was visible
};

// A rendered clip art turned into a puzzle picture: trimmed to its visible
// box on a square, the smallest grid that keeps its detail (each grid
// compared with the largest), converted to that grid's colour cap.
ClipArtPicture MakeClipArtPicture(const pixelart::PixelImage& rendered);

}  // namespace velmora::tools
