#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/core/raster.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

// The palette and number codes of a picture.
struct PictureAnalysis {
  std::vector<ColorDataPtr> colors;  // in order of first appearance
  NumberGrid numberMatrix;           // W columns of H codes
};

// The result of a scan over the picture column by column from the left, each
// column from the bottom up: every pixel is classified
// (ColorReduction::Classify); a paintable pixel's reduced colour is looked up
// in the palette (the first entry that compares equal) or appended as a new
// entry, and its code is the entry's index + 1. The work is one pass over
// the raster in its own row order into a flat grid, then one lookup per
// distinct reduced colour in the order that scan meets them first: the same
// palette, counts and codes, bit for bit. When `grey` (same size as the picture) is given, it
// receives the reduced colour of each paintable pixel and black, white or
// clear for the others; it is not applied.
// With maxColors, a picture of more distinct reduced colours is refused
// (TooManyColorsError) as soon as the pass meets the one past the bound, so
// its cost stays bounded whatever the picture.
PictureAnalysis AnalyzePicture(const Raster& source, float colorReduceFactor, Raster* grey,
                               std::size_t maxColors = std::numeric_limits<std::size_t>::max());

class TooManyColorsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmora
