/*
 * Computes crop rectangles and copies them out row by row, with ClampCrop keeping every read
 * inside the source.
 */
#include "pixelart/crop.h"

#include <algorithm>

namespace velmora::pixelart {

CropRect FullFrame(const PixelImage& image) { return {0, 0, image.width, image.height}; }

CropRect CentredSquare(int width, int height) {
  const int side = std::max(0, std::min(width, height));
  return {(width - side) / 2, (height - side) / 2, side, side};
}

CropRect ClampCrop(CropRect rect, int width, int height) {
  if (width < 1 || height < 1) return {};
  // Sizes are settled before positions, so the upper bounds below can't be negative. With width
  // 100, a rect of x 90 and width 50 moves to x 50.
  rect.width = std::clamp(rect.width, 1, width);
  rect.height = std::clamp(rect.height, 1, height);
  rect.x = std::clamp(rect.x, 0, width - rect.width);
  rect.y = std::clamp(rect.y, 0, height - rect.height);
  return rect;
}

PixelImage Crop(const PixelImage& image, CropRect rect) {
  rect = ClampCrop(rect, image.width, image.height);
  PixelImage out(rect.width, rect.height);
  for (int y = 0; y < rect.height; ++y) {
    // Pixels of a row are contiguous, so one pointer covers the whole copy.
    const Rgba8* row = &image.at(rect.x, rect.y + y);
    std::copy(row, row + rect.width, &out.at(0, y));
  }
  return out;
}

}  // namespace velmora::pixelart
