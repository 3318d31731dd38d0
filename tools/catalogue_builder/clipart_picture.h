#pragma once

#include "pixelart/pixel_image.h"
#include "tools/catalogue_builder/catalogue_conversion.h"

namespace velmora::tools {

// The grids of clip art, the detailed drawings and scenes up to 128 cells,
// and the colour cap of each.
inline constexpr GridSize kClipArtGrids[] = {{48, 32}, {64, 32}, {96, 40}, {128, 40}};

// The rendered side of a clip art: several times the largest grid, so
// every cell averages many pixels.
inline constexpr int kClipArtRenderSide = 640;

// A rendered clip art through the catalogue's conversion step, on the
// clip-art grids. cells is 0 when nothing is visible.
CataloguePicture MakeClipArtPicture(const pixelart::PixelImage& rendered, int minColours = 2);

}  // namespace velmora::tools
