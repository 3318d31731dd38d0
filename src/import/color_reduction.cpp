#include "import/color_reduction.h"

#include <cmath>
#include <cstdint>

namespace velmora {

float ReduceChannelValue(float v, float levels) {
  // Raster channels are finite; anything else counts as 0 instead of
  // reaching an undefined conversion.
  if (!std::isfinite(v)) v = 0.0f;
  const float scaled = std::nearbyint(v * 255.0f);
  const float clamped = std::fmax(-1.0e9f, std::fmin(1.0e9f, scaled));
  const auto b = static_cast<uint8_t>(static_cast<int64_t>(clamped) & 0xFF);
  const float q = std::nearbyint((levels * 0.00390625f) * static_cast<float>(b));
  return q / levels;
}

}  // namespace velmora
