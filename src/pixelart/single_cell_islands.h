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
  // Above 0: the merges together may raise the picture's mean CIEDE2000
  // error by at most this share of it, or by minMeanRise where that is
  // more, the cheapest merges first; so a dark or low-contrast picture,
  // whose every neighbour is "close", keeps its detail. 0: no limit, and
  // cells are merged row by row.
  float errorShare = 0.0f;
  float minMeanRise = 0.0f;
  bool active() const { return within > 0.0f || worseBy > 0.0f; }
};

// Single-cell islands with a neighbour colour that `merge` allows take the
// nearest such neighbour colour (against `reference`, the picture before
// reduction, same size); the last cell of a palette colour keeps it. A cell
// already changed counts as its new colour.
void MergeSingleCellIslands(PalettePicture& picture, const PixelImage& reference, IslandMerge merge);

}  // namespace velmora::pixelart
