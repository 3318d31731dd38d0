/*
 * Turns a source picture into a palette picture of grid x grid cells, rejecting unusable options
 * before any work. In Colours mode the crop is averaged down first and only that small raster is
 * quantised, while in Levels mode every cropped pixel is reduced first and the resize then picks
 * among the results. Both modes can be scored against the averaged raster.
 */
#include "pixelart/convert.h"

#include <stdexcept>

#include "pixelart/colour_error.h"
#include "pixelart/levels.h"

namespace velmora::pixelart {

Conversion Convert(const PixelImage& image, const ConvertOptions& options) {
  if (image.empty()) throw std::invalid_argument("there is no picture to convert");
  if (options.grid < 1) throw std::invalid_argument("the grid needs at least 1 cell");
  if (options.mode == ReductionMode::Colours && options.colours < 1)
    throw std::invalid_argument("the colour count must be at least 1");
  // Written as a negated comparison so that NaN is rejected too.
  if (options.mode == ReductionMode::Levels && !(options.levels > 0.0f))
    throw std::invalid_argument("the levels must be above 0");

  const CropRect rect = options.crop ? ClampCrop(*options.crop, image.width, image.height) : FullFrame(image);
  const PixelImage cropped = rect == FullFrame(image) ? image : Crop(image, rect);

  Conversion result;
  if (options.mode == ReductionMode::Levels) {
    // The picture itself doesn't need this raster, so averaged stays empty when no error is
    // wanted.
    if (options.measureError) result.averaged = AreaDownscale(cropped, options.grid, options.grid);
    result.picture = CollectPalette(PointResize(ReduceLevels(cropped, options.levels), options.grid, options.grid));
  } else {
    result.averaged = AreaDownscale(cropped, options.grid, options.grid, options.alpha);
    QuantiseOptions quantise;
    quantise.colours = options.colours;
    quantise.speckleMaxPixels = options.speckleMaxPixels;
    quantise.paletteLevels = options.paletteLevels;
    quantise.minDistance = options.minDistance;
    result.picture = QuantisePalette(result.averaged, quantise);
  }
  if (options.measureError) result.meanDeltaE = MeanDeltaE2000(result.averaged, result.picture.ToImage());
  return result;
}

}  // namespace velmora::pixelart
