#include "puzzle/color_reduction.h"

#include <cmath>
#include <cstdint>

namespace velmora::ColorReduction {
namespace {

// The low 8 bits of an integer-valued float. Values that do not fit a 64-bit
// integer (and NaN) have no meaningful low bits and count as 0.
int LowByte(float integral) {
  if (!(std::fabs(integral) < 9.2e18f)) return 0;
  return static_cast<int>(static_cast<int64_t>(integral) & 0xFF);
}

}  // namespace

float ReduceValue(float value, float factor) {
  const float q = std::nearbyint(value * 255.0f);  // default rounding: ties to even
  const float q8 = static_cast<float>(LowByte(q));
  const float s = std::nearbyint((factor * 0.00390625f) * q8);
  return s / factor;
}

Color ReduceColor(const Color& color, float factor) {
  return {ReduceValue(color.r, factor), ReduceValue(color.g, factor), ReduceValue(color.b, factor),
          1.0f};
}

}  // namespace velmora::ColorReduction
