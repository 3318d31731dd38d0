#pragma once

// Single-cell islands: paintable cells none of whose four neighbours has
// their colour. A player has to hunt every one of them, so where it costs
// little such a cell takes the colour of a neighbour.

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

struct IslandCount {
  int islands = 0;         // paintable cells without a 4-neighbour of their colour
  int paintableCells = 0;  // cells whose palette colour the game numbers
  double share() const { return paintableCells > 0 ? static_cast<double>(islands) / paintableCells : 0.0; }
};

IslandCount CountSingleCellIslands(const PalettePicture& picture);

// When a single-cell island may take a neighbour's colour, by that
// colour's CIE76 difference from the cell's own colour in the picture
// before reduction: within `within`, or within `worseBy` of the difference
// its palette colour has now.
struct IslandMerge {
  float within = 0.0f;
  float worseBy = 0.0f;
  bool active() const { return within > 0.0f || worseBy > 0.0f; }
};

// Every single-cell island with a neighbour colour that `merge` allows
// takes the nearest such neighbour colour (against `reference`, the picture
// before reduction, same size); the last cell of a palette colour keeps it.
// Cells are visited row by row, so a cell already changed counts as its new
// colour.
void MergeSingleCellIslands(PalettePicture& picture, const PixelImage& reference, IslandMerge merge);

}  // namespace velmora::pixelart
