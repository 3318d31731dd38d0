#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// The whole per cent of `painted` out of `paintable` cells, the same on
// every screen: rounded down, but 1 once a cell is painted and 99 while a
// cell is left, so 0 means nothing painted and 100 finished (a picture
// without a paintable cell is at 0).
int PaintedPercent(int64_t painted, int64_t paintable);
// That per cent as the player reads it everywhere: "42 %" in English, in
// each language's own way ("42%" in Italian).
std::string PaintedPercentText(int64_t painted, int64_t paintable);

// How much of a picture is painted, from its saved filled flags.
struct PaintedCount {
  int painted = 0;    // paintable cells whose flag is set
  int paintable = 0;  // cells with a number (not black, white or clear)

  bool Started() const { return painted > 0; }
  // Every paintable cell painted (a picture without any is never finished).
  bool Finished() const { return paintable > 0 && painted >= paintable; }
  // Whole per cent painted, and as the player reads it (PaintedPercent).
  int Percent() const { return PaintedPercent(painted, paintable); }
  std::string PercentText() const { return PaintedPercentText(painted, paintable); }
};

// Counts over the picture's cells: a cell is paintable as the analysis
// classifies it; flags beyond the picture, and flags on unpaintable cells,
// do not count.
PaintedCount CountPainted(const Raster& picture, const std::vector<std::vector<bool>>& flags);

}  // namespace velmora
