#pragma once

#include "platform/core/color.h"

namespace velmora::ColorReduction {

// All arithmetic here is single precision in the order written, rounding to
// the nearest integer with ties to even.

// One channel reduced to `factor` steps: q = round(v * 255) taken modulo 256,
// s = round((factor * 1/256) * q), result s / factor. The import editor's
// levels reduction is the same function (pixelart::ReduceLevelValue).
float ReduceValue(float value, float factor);

// r, g and b reduced with ReduceValue; the result is always opaque.
Color ReduceColor(const Color& color, float factor);

// ((r + g) + b) * a / 3: the brightness weighted by alpha.
inline float Brightness(const Color& c) { return ((c.r + c.g) + c.b) * c.a / 3.0f; }

// ((r + g) + b) / 3: the colour's own grey level.
inline float GreyLevel(const Color& c) { return ((c.r + c.g) + c.b) / 3.0f; }

enum class PixelKind { Paintable, Black, White, Transparent };

// Paintable when brightness v < 0.99, 1 - v < 0.99 and alpha >= 0.5;
// otherwise transparent when alpha < 0.5, white when v >= 0.99, black when
// 1 - v >= 0.99.
//
// Alpha exactly 0.5 counts as visible, like every alpha above it: a dark
// pixel at alpha 0.5 is already black, so a mid-bright one at alpha 0.5 is
// paintable rather than left without a code. (8-bit alpha never gives
// exactly 0.5, so this only matters for colours made in code.)
inline PixelKind Classify(const Color& color) {
  constexpr float kBrightnessLimit = 0.99f;
  constexpr float kHalf = 0.5f;
  const float v = Brightness(color);
  if (v < kBrightnessLimit && color.a >= kHalf && 1.0f - v < kBrightnessLimit)
    return PixelKind::Paintable;
  if (color.a < kHalf) return PixelKind::Transparent;
  if (v >= kBrightnessLimit) return PixelKind::White;
  if (1.0f - v >= kBrightnessLimit) return PixelKind::Black;
  // Only a NaN channel gets here; such a pixel shows nothing.
  return PixelKind::Transparent;
}

}  // namespace velmora::ColorReduction
