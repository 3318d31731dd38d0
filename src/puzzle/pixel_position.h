#pragma once

#include <cstdint>

namespace velmora {

// A pixel of the picture: x the column from the left edge, y the row from
// the bottom edge. Positions outside the picture occur (a release or drag off
// the picture); every consumer tests the bounds itself.
struct PixelPosition {
  int32_t x = 0;
  int32_t y = 0;

  friend constexpr bool operator==(const PixelPosition&, const PixelPosition&) = default;
};

}  // namespace velmora
