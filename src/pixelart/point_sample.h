#pragma once

// Nearest-neighbour sampling: result pixel (x, y) is source pixel
// (floor(x * W / W'), floor(y * H / H')), computed in single precision in the
// order the game has always used, so every resize picks the same pixels.

#include <algorithm>
#include <cstddef>

namespace velmora::pixelart {

// Fills result rows [rowStart, rowEnd) of a result resultWidth wide from a
// source sourceWidth wide holding sourceSize pixels. ratioX = W / W' and
// ratioY = H / H', each one single-precision division.
template <typename Pixel>
void PointSampleRows(const Pixel* source, int sourceWidth, int sourceSize, float ratioX, float ratioY, Pixel* result,
                     int resultWidth, int rowStart, int rowEnd) {
  for (int y = rowStart; y < rowEnd; ++y) {
    const int rowBase = static_cast<int>(ratioY * static_cast<float>(y)) * sourceWidth;
    const float base = static_cast<float>(rowBase);
    // Single-precision rounding can land on the next row at extreme ratios;
    // the index stays inside its own row.
    const int rowLast = std::min(rowBase + sourceWidth - 1, sourceSize - 1);
    Pixel* out = result + static_cast<std::size_t>(y) * static_cast<std::size_t>(resultWidth);
    for (int x = 0; x < resultWidth; ++x) {
      const float offset = ratioX * static_cast<float>(x);
      const int index = static_cast<int>(base + offset);
      out[x] = source[static_cast<std::size_t>(std::min(index, rowLast))];
    }
  }
}

}  // namespace velmora::pixelart
