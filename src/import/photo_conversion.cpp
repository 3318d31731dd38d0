/*
 * Maps photo settings to pipeline options: a positive colour count builds palette options,
 * otherwise the levels reduction is used. Grid and crop are set last, for both.
 */
#include "import/photo_conversion.h"

#include "puzzle/puzzle_settings.h"

namespace velmora {

pixelart::ConvertOptions PhotoConvertOptions(const PhotoSettings& settings) {
  pixelart::ConvertOptions options;
  if (settings.colours > 0) {
    options = pixelart::PhotoOptions(settings.grid, settings.colours, PuzzleSettings::kColorReduceFactor);
  } else {
    options.mode = pixelart::ReductionMode::Levels;
    options.levels = settings.levels;
  }
  options.grid = settings.grid;
  options.crop = settings.crop;
  return options;
}

}  // namespace velmora
