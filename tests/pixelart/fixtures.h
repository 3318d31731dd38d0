#pragma once

// Small pictures the pipeline tests are built from.

#include <cstdint>

#include "pixelart/pixel_image.h"

namespace velmora::pixelart::fixtures {

inline Rgba8 Opaque(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }

// A smooth photo-like picture: hue across, brightness down, every pixel a
// different colour.
inline PixelImage Gradient(int width, int height) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.at(x, y) = Opaque(static_cast<uint8_t>(x * 255 / (width - 1)), static_cast<uint8_t>(y * 255 / (height - 1)),
                              static_cast<uint8_t>(255 - (x + y) * 255 / (width + height - 2)));
  return image;
}

// Four flat quadrants.
inline PixelImage Quadrants(int size, Rgba8 a, Rgba8 b, Rgba8 c, Rgba8 d) {
  PixelImage image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.at(x, y) = y < size / 2 ? (x < size / 2 ? a : b) : (x < size / 2 ? c : d);
  return image;
}

}  // namespace velmora::pixelart::fixtures
