#include "import/photo_conversion.h"

#include "puzzle/puzzle_settings.h"

namespace velmora {

pixelart::ConvertOptions PhotoConvertOptions(const PhotoSettings& settings) {
  pixelart::ConvertOptions options;
  options.grid = settings.grid;
  options.crop = settings.crop;
  if (settings.colours > 0) {
    options.mode = pixelart::ReductionMode::Colours;
    options.colours = settings.colours;
    options.paletteLevels = PuzzleSettings::kColorReduceFactor;
  } else {
    options.mode = pixelart::ReductionMode::Levels;
    options.levels = settings.levels;
  }
  return options;
}

}  // namespace velmora
