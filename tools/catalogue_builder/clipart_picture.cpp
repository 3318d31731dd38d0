#include "tools/catalogue_builder/clipart_picture.h"

#include <cmath>

#include "pixelart/area_downscale.h"
#include "pixelart/colour_space.h"
#include "pixelart/convert.h"
#include "puzzle/puzzle_settings.h"
#include "tools/catalogue_builder/emoji_picture.h"

namespace velmora::tools {
namespace {

constexpr pixelart::AlphaOptions kAlpha{.useAlpha = true, .threshold = 0.4f};
// Largest mean Oklab difference per cell of the largest grid at which a
// smaller grid still keeps the drawing's detail.
constexpr float kDetailLoss = 0.02f;

float Difference(const pixelart::Rgba8& a, const pixelart::Rgba8& b) {
  if ((a.a != 0) != (b.a != 0)) return 0.5f;
  if (a.a == 0) return 0.0f;
  return std::sqrt(pixelart::DistanceSquared(pixelart::SrgbBytesToOklab(a.r, a.g, a.b),
                                             pixelart::SrgbBytesToOklab(b.r, b.g, b.b)));
}

ClipArtGrid ChooseClipArtGrid(const pixelart::PixelImage& square) {
  const ClipArtGrid largest = kClipArtGrids[std::size(kClipArtGrids) - 1];
  const int n = largest.cells;
  const pixelart::PixelImage reference = pixelart::AreaDownscale(square, n, n, kAlpha);
  for (std::size_t i = 0; i + 1 < std::size(kClipArtGrids); ++i) {
    const int m = kClipArtGrids[i].cells;
    const pixelart::PixelImage grid = pixelart::AreaDownscale(square, m, m, kAlpha);
    double loss = 0.0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) loss += Difference(reference.at(x, y), grid.at(x * m / n, y * m / n));
    if (loss / (n * n) <= kDetailLoss) return kClipArtGrids[i];
  }
  return largest;
}

}  // namespace

ClipArtPicture MakeClipArtPicture(const pixelart::PixelImage& rendered) {
  ClipArtPicture result;
  const pixelart::PixelImage square = TrimToSquare(rendered);
  if (square.empty()) return result;
  const ClipArtGrid grid = ChooseClipArtGrid(square);
  pixelart::ConvertOptions options;
  options.grid = grid.cells;
  options.colours = grid.maxColours;
  options.alpha = kAlpha;
  options.speckleMaxPixels = 3;
  options.paletteLevels = PuzzleSettings::kColorReduceFactor;
  options.measureError = false;
  result.picture = pixelart::Convert(square, options).picture;
  result.cells = grid.cells;
  return result;
}

}  // namespace velmora::tools
