#pragma once

// The game-scene benchmarks' picture: 256 x 256 in blocks of 8 x 8 pixels
// of 300 colours of 1/8 steps (none of them black or white), so numbers
// run from 1 to 300: one, two and three digits.

#include "platform/core/raster.h"

namespace velmora::bench {

inline constexpr int kManyColourSide = 256;
inline constexpr int kManyColours = 300;

inline RasterPtr ManyColourPicture() {
  constexpr int kSide = kManyColourSide;
  RasterPtr picture = Raster::Create(kSide, kSide);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      const int n = 1 + ((x / 8) * 7 + (y / 8) * 13) % kManyColours * 2;  // 1..599 of the 9^3 grid
      picture->SetPixel(x, y, Color(static_cast<float>(n % 9) / 8.0f, static_cast<float>(n / 9 % 9) / 8.0f,
                                    static_cast<float>(n / 81) / 8.0f, 1.0f));
    }
  return picture;
}

}  // namespace velmora::bench
