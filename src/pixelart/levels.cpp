/*
 * Rounds channels down to a few steps and resizes by picking single source pixels. ReduceLevels
 * runs the float arithmetic once per possible byte and then only looks results up.
 */
#include "pixelart/levels.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "pixelart/point_sample.h"

namespace velmora::pixelart {
namespace {

// The low 8 bits of an integer-valued float; 0 where there are none.
int LowByte(float integral) {
  // The negated test also catches NaN, and the bound lies just under 2^63 so the cast below stays
  // defined.
  if (!(std::fabs(integral) < 9.2e18f)) return 0;
  // Values outside a byte wrap: 256 gives 0 and -1 gives 255.
  return static_cast<int>(static_cast<int64_t>(integral) & 0xFF);
}

uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;
  return static_cast<uint8_t>(std::nearbyint(std::fmin(channel, 1.0f) * 255.0f));
}

}  // namespace

float ReduceLevelValue(float value, float factor) {
  const float q = std::nearbyint(value * 255.0f);  // default rounding: ties to even
  const float q8 = static_cast<float>(LowByte(q));
  // With factor 4, byte 128 gives s = 2 and a result of 0.5, which ToByte stores as 128; byte 32
  // gives exactly 0.5, which rounds to the even 0.
  const float s = std::nearbyint((factor * 0.00390625f) * q8);
  return s / factor;
}

PixelImage ReduceLevels(const PixelImage& image, float factor) {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = ToByte(ReduceLevelValue(static_cast<float>(b) / 255.0f, factor));
  PixelImage out(image.width, image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba8 p = image.pixels[i];
    out.pixels[i] = {table[p.r], table[p.g], table[p.b], 255};
  }
  return out;
}

PixelImage PointResize(const PixelImage& image, int width, int height) {
  if (width < 1 || height < 1) throw std::invalid_argument("the new size must be at least 1 x 1");
  if (image.empty()) throw std::invalid_argument("cannot resize an empty image");
  PixelImage out(width, height);
  // Source pixels per output pixel, fractional when the sizes don't divide evenly.
  const float ratioX = static_cast<float>(image.width) / static_cast<float>(width);
  const float ratioY = static_cast<float>(image.height) / static_cast<float>(height);
  PointSampleRows(image.pixels.data(), image.width, static_cast<int>(image.pixels.size()), ratioX, ratioY,
                  out.pixels.data(), width, 0, height);
  return out;
}

}  // namespace velmora::pixelart
