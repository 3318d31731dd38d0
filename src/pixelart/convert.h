#pragma once

// The puzzle maker: a photo or drawing in, a palette picture of grid x grid
// cells and a report on it out. Serves the import editor, the command
// line's `convert` and the catalogue build.
//
//   Colours mode: crop -> area average in linear light -> K colours by
//                 k-means in CIELAB, kept apart -> single-cell islands
//                 merged where cheap.
//   Levels mode:  crop -> every channel to multiples of 1 / levels -> point
//                 resize (the import editor's original reduction, exact).

#include <optional>

#include "pixelart/area_downscale.h"
#include "pixelart/crop.h"
#include "pixelart/palette_quantiser.h"
#include "pixelart/pixel_image.h"
#include "pixelart/single_cell_islands.h"

namespace velmora::pixelart {

enum class ReductionMode { Colours, Levels };

struct ConvertOptions {
  int grid = 32;  // the result is grid x grid (at least 1)
  ReductionMode mode = ReductionMode::Colours;
  int colours = 16;     // Colours mode: at most this many colours
  float levels = 4.0f;  // Levels mode: steps per channel (above 0)
  std::optional<CropRect> crop;  // default: the whole image (squashed if not square)
  // Without useAlpha (photos) every pixel is laid over white first, in
  // both modes; with it (drawings, Colours mode) coverage decides.
  AlphaOptions alpha;
  int speckleMaxPixels = 0;    // Colours mode, see QuantiseOptions; also after the island merge
  float paletteLevels = 0.0f;  // Colours mode, see QuantiseOptions
  float minDeltaE2000 = 0.0f;  // Colours mode, see QuantiseOptions
  bool keepPaintable = false;  // Colours mode, see QuantiseOptions
  bool fillShortPalette = false;  // Colours mode, see QuantiseOptions
  bool stretchNeutrals = false;   // Colours mode, see QuantiseOptions
  // Colours mode: when single-cell islands take a neighbour's colour
  // (inactive: never).
  IslandMerge islands;
  // Measures the colour error (in Levels mode also makes `averaged` for
  // it); a preview that only shows the picture goes without.
  bool measureError = true;
};

// What the puzzle holds.
struct PuzzleReport {
  int colours = 0;                 // palette colours the game numbers
  double meanDeltaE = 0.0;         // MeanDeltaE2000(averaged, picture); 0 unless measured
  IslandCount islands;             // single-cell islands among the paintable cells
  double closestPairDeltaE = 0.0;  // the two palette colours nearest each other
};

struct Conversion {
  PalettePicture picture;
  PixelImage averaged;  // the crop area-averaged to the grid, the reference for the error
  PuzzleReport report;
};

// The settings for a photo in Colours mode: no two palette colours closer
// than CIEDE2000 3 (a player tells every pair apart on the palette
// buttons), as many as asked for where the picture holds them apart (dim
// photos too), none on the black or white the game leaves unpainted, lone
// cells merged into a neighbour where that costs little, palette channels
// on the 1 / paletteLevels lattice (0: anywhere).
ConvertOptions PhotoOptions(int grid, int colours, float paletteLevels);

// Throws std::invalid_argument for an empty image, a grid below 1, a colour
// count below 1 or levels not above 0.
Conversion Convert(const PixelImage& image, const ConvertOptions& options);

// Colours mode from a picture already averaged to its grid: the palette,
// the island merge and the report (the catalogue tries several colour
// counts on one average).
Conversion ReduceAveraged(PixelImage averaged, const ConvertOptions& options);

}  // namespace velmora::pixelart
