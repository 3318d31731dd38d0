#pragma once

// Moves pictures between the engine's rasters and the conversion pipeline.

#include "pixelart/pixel_image.h"
#include "platform/core/raster.h"

namespace velmora {

// The raster's pixels as 8-bit RGBA, in its row order (bottom row first).
pixelart::PixelImage ToPixelImage(const Raster& raster);
// A new RGBA32 raster with point filtering holding image, row 0 at y = 0.
RasterPtr ToRaster(const pixelart::PixelImage& image);
// Writes image into an RGBA32 raster (resized to it if need be) and applies
// it: a raster kept on screen changes only where its pixels show.
void WriteToRaster(const pixelart::PixelImage& image, Raster& raster);

}  // namespace velmora
