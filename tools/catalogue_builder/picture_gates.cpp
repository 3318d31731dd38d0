/*
 * Decides whether a converted picture makes a worthwhile puzzle. MeasurePicture counts cells,
 * colours and islands in one set of figures, CheckGates holds these against the limits in the
 * header, and GateFaultName words the outcome for a report. The measuring knows no limits, so they
 * can change without touching it.
 */
#include "tools/catalogue_builder/picture_gates.h"

#include <algorithm>
#include <vector>

#include "pixelart/paintable.h"

namespace velmora::tools {

bool IsPrefilled(const pixelart::Rgba8& c) { return !pixelart::IsPaintable(c); }

PictureStats MeasurePicture(const pixelart::PalettePicture& picture) {
  PictureStats stats;
  const int w = picture.width, h = picture.height;
  std::vector<bool> paintableEntry(picture.palette.size());
  for (std::size_t i = 0; i < picture.palette.size(); ++i) paintableEntry[i] = !IsPrefilled(picture.palette[i]);
  const auto entryAt = [&](int x, int y) { return picture.indices[static_cast<std::size_t>(y) * w + x]; };
  const auto paintable = [&](int32_t entry) { return entry >= 0 && paintableEntry[static_cast<std::size_t>(entry)]; };

  std::vector<int> cellsOf(picture.palette.size(), 0);
  for (const int32_t entry : picture.indices) {
    if (entry < 0) continue;
    ++stats.visibleCells;
    if (paintable(entry)) ++cellsOf[static_cast<std::size_t>(entry)];
    else ++stats.prefilledCells;
  }
  // Counts only entries that some paintable cell uses; unused palette entries add no colour, while
  // two entries of equal colour count as two.
  for (std::size_t i = 0; i < cellsOf.size(); ++i)
    if (cellsOf[i] > 0) {
      ++stats.effort.colours;
      stats.effort.paintableCells += cellsOf[i];
      stats.largestColourCells = std::max(stats.largestColourCells, cellsOf[i]);
    }

  // Transparent and pre-filled cells both give -1, so only paintable entries keep their own value
  // for the island count.
  const IslandCount islands = CountIslands(w, h, [&](int x, int y) {
    const int32_t entry = entryAt(x, y);
    return paintable(entry) ? entry : -1;
  });
  stats.effort.islands = islands.islands;
  stats.singleCellIslands = islands.singleCells;
  return stats;
}

// The first failing gate is the one reported. An empty picture stops at FewColours. Shares are
// tested by multiplying, so no total of zero is divided by; with 200 paintable cells, 120 of one
// colour pass and 121 fail.
GateFault CheckGates(const PictureStats& s) {
  const double paintable = s.effort.paintableCells;
  if (s.effort.colours < kMinColours) return GateFault::FewColours;
  if (s.effort.paintableCells < kMinPaintableCells) return GateFault::FewCells;
  if (s.largestColourCells > kMaxColourShare * paintable) return GateFault::OneColour;
  if (s.prefilledCells > kMaxPrefilledShare * s.visibleCells) return GateFault::MostlyPrefilled;
  if (s.singleCellIslands > kMaxSingleCellShare * paintable) return GateFault::Speckled;
  return GateFault::Passed;
}

// The numbers in these texts are written by hand and must be changed together with the limits in
// the header.
std::string_view GateFaultName(GateFault fault) {
  switch (fault) {
    case GateFault::Passed: return "passed";
    case GateFault::FewColours: return "with fewer than 3 colours";
    case GateFault::OneColour: return "with one colour on over 60 %";
    case GateFault::MostlyPrefilled: return "over 40 % pre-filled";
    case GateFault::FewCells: return "with under 150 cells to paint";
    case GateFault::Speckled: return "with over 10 % one-cell islands";
  }
  return "";
}

}  // namespace velmora::tools
