#pragma once

// A photo-like 256 x 256 picture made in code: a sky gradient with a sun,
// slate ridges, a meadow, a lake and sensor grain, so benchmarks meet the
// colour spread of a real photo.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/raster.h"

namespace velmora::bench {

inline RasterPtr SamplePhoto(int size = 256) {
  RasterPtr photo = Raster::Create(size, size, PixelFormat::RGBA32);
  uint32_t noise = 12345;
  const auto grain = [&noise] {
    noise = noise * 1664525u + 1013904223u;
    return static_cast<float>((noise >> 24) % 9) - 4.0f;
  };
  uint8_t* p = photo->MutableRawBytes().data();
  for (int y = 0; y < size; ++y) {
    const float t = 1.0f - static_cast<float>(y) / size;  // 0 at the top
    for (int x = 0; x < size; ++x, p += 4) {
      const float u = static_cast<float>(x) / size;
      float r = 120 + 100 * t, g = 170 + 70 * t, b = 235 + 10 * t;
      const float sun = std::hypot(u - 0.75f, t - 0.18f);
      if (sun < 0.06f) r = 255, g = 245, b = 210;
      else r += 90 * std::exp(-sun * 8), g += 70 * std::exp(-sun * 8), b += 25 * std::exp(-sun * 8);
      const float ridge = 0.45f + 0.12f * std::sin(u * 9.0f + 1.3f) + 0.05f * std::sin(u * 31.0f);
      if (t > ridge) r = 90 - 40 * (t - ridge), g = 100 - 40 * (t - ridge), b = 120 - 40 * (t - ridge);
      if (t > 0.72f) {
        const bool lake = u > 0.3f && u < 0.65f && t < 0.82f;
        r = lake ? 60 : 75 + 20 * t, g = lake ? 110 : 130, b = lake ? 160 : 50;
      }
      const float n = grain();
      p[0] = static_cast<uint8_t>(std::clamp(r + n, 0.0f, 255.0f));
      p[1] = static_cast<uint8_t>(std::clamp(g + n, 0.0f, 255.0f));
      p[2] = static_cast<uint8_t>(std::clamp(b + n, 0.0f, 255.0f));
      p[3] = 255;
    }
  }
  photo->Apply();
  return photo;
}

}  // namespace velmora::bench
