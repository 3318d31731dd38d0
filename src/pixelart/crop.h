#pragma once

// The part of a photo that becomes the puzzle.

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

// A rectangle in pixels of the source image, same row order as its pixels.
struct CropRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const CropRect&, const CropRect&) = default;
};

// The whole image.
CropRect FullFrame(const PixelImage& image);
// The largest square centred on a width x height image.
CropRect CentredSquare(int width, int height);
// rect moved and shrunk until it lies inside a width x height image; at
// least 1 x 1 when the image is not empty.
CropRect ClampCrop(CropRect rect, int width, int height);
// The pixels of rect (clamped first).
PixelImage Crop(const PixelImage& image, CropRect rect);

}  // namespace velmora::pixelart
