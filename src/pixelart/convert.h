#pragma once

// The conversion pipeline in one call: a photo or drawing in, a palette
// picture of grid x grid cells out. Serves the import editor, the command
// line's `convert` and the catalogue build.
//
//   Colours mode: crop -> area average in linear light -> K colours by
//                 perceptual k-means -> speckles merged.
//   Levels mode:  crop -> every channel to multiples of 1 / levels -> point
//                 resize (the import editor's original reduction, exact).

#include <optional>

#include "pixelart/area_downscale.h"
#include "pixelart/crop.h"
#include "pixelart/palette_quantiser.h"
#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

enum class ReductionMode { Colours, Levels };

struct ConvertOptions {
  int grid = 32;  // the result is grid x grid (at least 1)
  ReductionMode mode = ReductionMode::Colours;
  int colours = 16;     // Colours mode: at most this many colours
  float levels = 4.0f;  // Levels mode: steps per channel (above 0)
  std::optional<CropRect> crop;  // default: the whole image (squashed if not square)
  AlphaOptions alpha;            // Colours mode; Levels mode is always opaque
  int speckleMaxPixels = 3;      // Colours mode, see QuantiseOptions
  float paletteLevels = 0.0f;    // Colours mode, see QuantiseOptions
  float minDistance = 0.0f;      // Colours mode, see QuantiseOptions
  // Measures meanDeltaE (in Levels mode also makes `averaged` for it); a
  // preview that only shows the picture goes without, at about half the cost.
  bool measureError = true;
};

struct Conversion {
  PalettePicture picture;
  PixelImage averaged;  // the crop area-averaged to the grid, the reference for the error
  double meanDeltaE = 0.0;  // MeanDeltaE2000(averaged, picture); 0 unless measured
};

// Throws std::invalid_argument for an empty image, a grid below 1, a colour
// count below 1 or levels not above 0.
Conversion Convert(const PixelImage& image, const ConvertOptions& options);

}  // namespace velmora::pixelart
