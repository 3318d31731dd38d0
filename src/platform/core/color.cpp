#include "platform/core/color.h"

#include <algorithm>
#include <cmath>

namespace velmora {

unsigned char ChannelToByte(float value) {
  if (!(value > 0.0f)) return 0;  // also maps NaN to 0
  const float scaled = std::min(value, 1.0f) * 255.0f;
  return static_cast<unsigned char>(std::nearbyint(scaled));
}

}  // namespace velmora
