/*
 * Leaves the arithmetic to the pixelart levels code; ReduceColor applies one factor to r, g and b
 * and ignores the input's alpha.
 */
#include "puzzle/color_reduction.h"

#include "pixelart/levels.h"

namespace velmora::ColorReduction {

float ReduceValue(float value, float factor) { return pixelart::ReduceLevelValue(value, factor); }

Color ReduceColor(const Color& color, float factor) {
  return {ReduceValue(color.r, factor), ReduceValue(color.g, factor), ReduceValue(color.b, factor),
          1.0f};
}

}  // namespace velmora::ColorReduction
