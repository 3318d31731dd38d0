#pragma once

// How a photo becomes a puzzle picture: the pipeline's settings as the
// import editor and `velmora convert` both use them.

#include <optional>

#include "pixelart/convert.h"

namespace velmora {

struct PhotoSettings {
  int grid = 32;
  int colours = 16;  // 0: the levels reduction instead of a colour count
  float levels = 4.0f;
  std::optional<pixelart::CropRect> crop;  // in the raster's rows (bottom first); none: whole photo
};

// Pipeline options for settings. Palette colours are snapped to the game
// scene's colour steps, so the puzzle shows exactly the colours of the
// preview and no two of them merge; no two look alike, none is the black or
// white the game leaves unpainted, and lone cells join a close neighbour.
pixelart::ConvertOptions PhotoConvertOptions(const PhotoSettings& settings);

}  // namespace velmora
