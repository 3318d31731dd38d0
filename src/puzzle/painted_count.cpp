/*
 * Walks the picture rather than the flags, so the paintable total stays the same whatever size the
 * saved flags have.
 */
#include "puzzle/painted_count.h"

#include "puzzle/color_reduction.h"

namespace velmora {

PaintedCount CountPainted(const Raster& picture, const std::vector<std::vector<bool>>& flags) {
  PaintedCount count;
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y) {
      if (ColorReduction::Classify(picture.GetPixel(x, y)) != ColorReduction::PixelKind::Paintable) continue;
      ++count.paintable;
      const auto column = static_cast<std::size_t>(x);
      const auto row = static_cast<std::size_t>(y);
      // Flag columns may be missing or short; a cell without a flag counts as unpainted.
      if (column < flags.size() && row < flags[column].size() && flags[column][row]) ++count.painted;
    }
  return count;
}

}  // namespace velmora
