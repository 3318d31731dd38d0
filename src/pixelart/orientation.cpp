/*
 * Builds turned or mirrored copies by walking the output and working out which source pixel lands
 * at each place, so every output pixel is written exactly once.
 */
#include "pixelart/orientation.h"

#include <algorithm>

namespace velmora::pixelart {

PixelImage Orient(const PixelImage& image, int orientation) {
  if (orientation < 2 || orientation > 8 || image.empty()) return image;
  const int w = image.width;
  const int h = image.height;
  const bool swaps = orientation >= 5;
  PixelImage out(swaps ? h : w, swaps ? w : h);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y, sy = x; break;
        // For a 3 x 2 source the output is 2 x 3: its (0, 0) reads source (0, 1) and its (1, 0)
        // reads source (0, 0).
        case 6: sx = y, sy = h - 1 - x; break;
        case 7: sx = w - 1 - y, sy = h - 1 - x; break;
        case 8: sx = w - 1 - y, sy = x; break;
        default: break;
      }
      out.at(x, y) = image.at(sx, sy);
    }
  }
  return out;
}

PixelImage FlipRows(const PixelImage& image) {
  PixelImage out(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    const Rgba8* row = &image.at(0, image.height - 1 - y);
    std::copy(row, row + image.width, &out.at(0, y));
  }
  return out;
}

}  // namespace velmora::pixelart
