#pragma once

// The game-scene benchmarks' picture: 256 x 256 in blocks of 8 x 8 pixels
// of 300 colours of 1/8 steps (none of them black or white), so numbers
// run from 1 to 300: one, two and three digits. Other sides and colour
// counts give the import editor's pictures (up to 128 x 128, 48 colours).

#include "platform/core/raster.h"

namespace velmora::bench {

inline constexpr int kManyColourSide = 256;
inline constexpr int kManyColours = 300;

inline RasterPtr ManyColourPicture(int side = kManyColourSide, int colours = kManyColours) {
  RasterPtr picture = Raster::Create(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      const int n = 1 + ((x / 8) * 7 + (y / 8) * 13) % colours * 2;  // 1..599 of the 9^3 grid
      picture->SetPixel(x, y, Color(static_cast<float>(n % 9) / 8.0f, static_cast<float>(n / 9 % 9) / 8.0f,
                                    static_cast<float>(n / 81) / 8.0f, 1.0f));
    }
  return picture;
}

}  // namespace velmora::bench
