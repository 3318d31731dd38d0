#pragma once

#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// How much of a picture is painted, from its saved filled flags.
struct PaintedCount {
  int painted = 0;    // paintable cells whose flag is set
  int paintable = 0;  // cells with a number (not black, white or clear)

  bool Started() const { return painted > 0; }
  // Every paintable cell painted (a picture without any is never finished).
  bool Finished() const { return paintable > 0 && painted >= paintable; }
  // Whole per cent painted, rounded down, so 100 means finished.
  int Percent() const { return paintable > 0 ? static_cast<int>(static_cast<long long>(painted) * 100 / paintable) : 0; }
};

// Counts over the picture's cells: a cell is paintable as the analysis
// classifies it; flags beyond the picture, and flags on unpaintable cells,
// do not count.
PaintedCount CountPainted(const Raster& picture, const std::vector<std::vector<bool>>& flags);

}  // namespace velmora
