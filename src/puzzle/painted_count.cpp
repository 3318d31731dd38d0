/*
 * Counts the paintable cells of a picture and those flagged as filled, and turns such a pair into
 * a whole per cent.
 */
#include "puzzle/painted_count.h"

#include <algorithm>

#include "platform/core/i18n/translation.h"
#include "puzzle/color_reduction.h"

namespace velmora {

int PaintedPercent(int64_t painted, int64_t paintable) {
  if (paintable <= 0 || painted <= 0) return 0;
  if (painted >= paintable) return 100;
  // Multiplies before dividing to keep the fraction: 2 of 3 gives 200 / 3 = 66. For 1 of 1000 the
  // division gives 0, which the clamp lifts to 1.
  return static_cast<int>(std::clamp<int64_t>(painted * 100 / paintable, 1, 99));
}

std::string PaintedPercentText(int64_t painted, int64_t paintable) {
  return FormatText(Tr("%d %%"), {std::to_string(PaintedPercent(painted, paintable))});
}

PaintedCount CountPainted(const Raster& picture, const std::vector<std::vector<bool>>& flags) {
  PaintedCount count;
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y) {
      if (ColorReduction::Classify(picture.GetPixel(x, y)) != ColorReduction::PixelKind::Paintable) continue;
      ++count.paintable;
      const auto column = static_cast<std::size_t>(x);
      const auto row = static_cast<std::size_t>(y);
      // The flags may be smaller than the picture or have uneven columns; a cell without a flag
      // counts as unpainted.
      if (column < flags.size() && row < flags[column].size() && flags[column][row]) ++count.painted;
    }
  return count;
}

}  // namespace velmora
