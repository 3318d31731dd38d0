#pragma once

// The "levels" reduction: every channel becomes a multiple of 1 / factor,
// then a nearest-neighbour resize squares the picture.

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

// One channel v (0..1) reduced to a multiple of 1 / factor, all in single
// precision in this order: b = round(v * 255) (ties to even) keeping its low
// 8 bits, s = round((factor * 1/256) * b) (ties to even), result s / factor.
// Non-finite or huge values have no low bits and count as 0. factor > 0.
float ReduceLevelValue(float value, float factor);

// Every pixel's r, g and b reduced with ReduceLevelValue (bytes read as
// byte / 255 and stored back rounded to the nearest byte), alpha opaque.
PixelImage ReduceLevels(const PixelImage& image, float factor);

// Nearest-neighbour resize to width x height (both at least 1).
PixelImage PointResize(const PixelImage& image, int width, int height);

}  // namespace velmora::pixelart
