#include "import/photo_conversion.h"

#include "puzzle/puzzle_settings.h"

namespace velmora {
namespace {

// No two palette colours of a photo puzzle closer than this CIEDE2000
// difference: a player tells every pair apart on the palette buttons.
constexpr float kPhotoSeparation = 3.0f;
// A single cell that no neighbour shares its colour with takes a
// neighbour's colour when that colour is within CIE76 6 of the cell's own,
// or makes the cell's error worse by less than 5.
constexpr pixelart::IslandMerge kIslandMerge{.within = 6.0f, .worseBy = 5.0f};

}  // namespace

pixelart::ConvertOptions PhotoConvertOptions(const PhotoSettings& settings) {
  pixelart::ConvertOptions options;
  options.grid = settings.grid;
  options.crop = settings.crop;
  if (settings.colours > 0) {
    options.mode = pixelart::ReductionMode::Colours;
    options.colours = settings.colours;
    options.paletteLevels = PuzzleSettings::kColorReduceFactor;
    options.minDeltaE2000 = kPhotoSeparation;
    options.keepPaintable = true;
    options.islands = kIslandMerge;
  } else {
    options.mode = pixelart::ReductionMode::Levels;
    options.levels = settings.levels;
  }
  return options;
}

}  // namespace velmora
