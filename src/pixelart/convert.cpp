#include "pixelart/convert.h"

#include <algorithm>
#include <stdexcept>

#include "pixelart/colour_error.h"
#include "pixelart/levels.h"
#include "pixelart/paintable.h"

namespace velmora::pixelart {
namespace {

void Validate(const ConvertOptions& options) {
  if (options.grid < 1) throw std::invalid_argument("the grid needs at least 1 cell");
  if (options.mode == ReductionMode::Colours && options.colours < 1)
    throw std::invalid_argument("the colour count must be at least 1");
  if (options.mode == ReductionMode::Levels && !(options.levels > 0.0f))
    throw std::invalid_argument("the levels must be above 0");
}

void Report(Conversion& result, const ConvertOptions& options) {
  PuzzleReport& report = result.report;
  report.colours = PaintableColours(result.picture);
  report.islands = CountSingleCellIslands(result.picture);
  report.closestPairDeltaE = ClosestPairDeltaE2000(result.picture);
  if (options.measureError) report.meanDeltaE = MeanDeltaE2000(result.averaged, result.picture.ToImage());
}

bool Opaque(const PixelImage& image) {
  return std::all_of(image.pixels.begin(), image.pixels.end(), [](Rgba8 p) { return p.a == 255; });
}

// A single cell that no neighbour shares its colour with takes a
// neighbour's colour when that colour is within CIE76 6 of the cell's own,
// or makes the cell's error worse by less than 8; all such merges together
// raise the mean error by at most 8 % (or 0.1 on a flat picture): in a dark
// photo every neighbour is that close, and the lone cells are its stars.
constexpr IslandMerge kPhotoIslands{.within = 6.0f, .worseBy = 8.0f, .errorShare = 0.08f, .minMeanRise = 0.1f};
constexpr float kPhotoSeparation = 3.0f;

}  // namespace

ConvertOptions PhotoOptions(int grid, int colours, float paletteLevels) {
  ConvertOptions options;
  options.grid = grid;
  options.mode = ReductionMode::Colours;
  options.colours = colours;
  options.paletteLevels = paletteLevels;
  options.minDeltaE2000 = kPhotoSeparation;
  options.keepPaintable = true;
  options.fillShortPalette = true;
  options.stretchNeutrals = true;
  options.islands = kPhotoIslands;
  return options;
}

Conversion ReduceAveraged(PixelImage averaged, const ConvertOptions& options) {
  Validate(options);
  Conversion result;
  result.averaged = std::move(averaged);
  QuantiseOptions quantise;
  quantise.colours = options.colours;
  quantise.speckleMaxPixels = options.speckleMaxPixels;
  quantise.paletteLevels = options.paletteLevels;
  quantise.minDeltaE2000 = options.minDeltaE2000;
  quantise.keepPaintable = options.keepPaintable;
  quantise.fillShortPalette = options.fillShortPalette;
  quantise.stretchNeutrals = options.stretchNeutrals;
  result.picture = QuantisePalette(result.averaged, quantise);
  if (options.islands.active()) {
    MergeSingleCellIslands(result.picture, result.averaged, options.islands);
    // Moving lone cells away can leave a colour a few cells small again.
    if (options.speckleMaxPixels > 0) MergeSpeckles(result.picture, options.speckleMaxPixels);
    SortByUse(result.picture);
  }
  Report(result, options);
  return result;
}

Conversion Convert(const PixelImage& image, const ConvertOptions& options) {
  if (image.empty()) throw std::invalid_argument("there is no picture to convert");
  Validate(options);

  const CropRect rect = options.crop ? ClampCrop(*options.crop, image.width, image.height) : FullFrame(image);
  PixelImage cropped = rect == FullFrame(image) ? image : Crop(image, rect);
  // A photo's transparent parts show white in both modes, as the crop
  // view shows them; opaque photos reach the levels reduction unchanged.
  const bool photo = !options.alpha.useAlpha;
  if (photo && !Opaque(cropped)) cropped = CompositeOntoWhite(cropped);

  if (options.mode == ReductionMode::Colours)
    return ReduceAveraged(AreaDownscale(cropped, options.grid, options.grid, options.alpha), options);

  Conversion result;
  if (options.measureError) result.averaged = AreaDownscale(cropped, options.grid, options.grid);
  result.picture = CollectPalette(PointResize(ReduceLevels(cropped, options.levels), options.grid, options.grid));
  Report(result, options);
  return result;
}

}  // namespace velmora::pixelart
