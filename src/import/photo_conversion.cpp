#include "import/photo_conversion.h"

#include "puzzle/puzzle_settings.h"

namespace velmora {
namespace {

// Palette colours of a photo puzzle closer than this in Oklab merge: a
// player could not tell their palette buttons apart, and grain would turn
// flat areas into a scatter of two almost equal colours.
constexpr float kLookalikeDistance = 0.04f;

}  // namespace

pixelart::ConvertOptions PhotoConvertOptions(const PhotoSettings& settings) {
  pixelart::ConvertOptions options;
  options.grid = settings.grid;
  options.crop = settings.crop;
  if (settings.colours > 0) {
    options.mode = pixelart::ReductionMode::Colours;
    options.colours = settings.colours;
    options.paletteLevels = PuzzleSettings::kColorReduceFactor;
    options.minDistance = kLookalikeDistance;
  } else {
    options.mode = pixelart::ReductionMode::Levels;
    options.levels = settings.levels;
  }
  return options;
}

}  // namespace velmora
