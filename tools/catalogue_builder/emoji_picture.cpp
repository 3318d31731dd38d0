#include "tools/catalogue_builder/emoji_picture.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "pixelart/area_downscale.h"
#include "pixelart/colour_space.h"
#include "pixelart/convert.h"
#include "puzzle/puzzle_settings.h"

namespace velmora::tools {
namespace {

using pixelart::PixelImage;
using pixelart::Rgba8;

// Coverage a cell needs to be part of the picture. Below one half, so the
// thin dark rim of a glyph stays one closed line at every grid.
constexpr float kAlphaThreshold = 0.4f;
constexpr pixelart::AlphaOptions kAlpha{.useAlpha = true, .threshold = kAlphaThreshold};

// Grids are compared with the glyph at a size all of them divide.
constexpr int kCompareCells = 192;
// Largest mean Oklab difference per compared cell at which a grid still
// keeps the glyph's detail.
constexpr float kDetailLoss = 0.03f;

struct Lab {
  bool opaque = false;
  pixelart::Vec3 lab;
};

std::vector<Lab> ToLab(const PixelImage& image) {
  std::vector<Lab> out(image.pixels.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Rgba8& p = image.pixels[i];
    out[i] = {p.a != 0, p.a != 0 ? pixelart::SrgbBytesToOklab(p.r, p.g, p.b) : pixelart::Vec3{}};
  }
  return out;
}

float CellDifference(const Lab& a, const Lab& b) {
  if (a.opaque != b.opaque) return 0.5f;  // a cell gained or lost
  if (!a.opaque) return 0.0f;
  return std::sqrt(pixelart::DistanceSquared(a.lab, b.lab));
}

}  // namespace

PixelImage ToPixelImage(const Raster& raster) {
  PixelImage image(raster.width(), raster.height());
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) {
      const Color c = raster.GetPixel(x, y);
      auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      image.at(x, y) = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
  return image;
}

RasterPtr ToRaster(const PixelImage& image) {
  RasterPtr raster = Raster::Create(image.width, image.height, PixelFormat::RGBA32);
  std::span<uint8_t> bytes = raster->MutableRawBytes();
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba8& p = image.pixels[i];
    bytes[i * 4 + 0] = p.r;
    bytes[i * 4 + 1] = p.g;
    bytes[i * 4 + 2] = p.b;
    bytes[i * 4 + 3] = p.a;
  }
  raster->SetFilterMode(FilterMode::Point);
  raster->Apply();
  return raster;
}

PixelImage TrimToSquare(const PixelImage& glyph) {
  int left = glyph.width, right = -1, bottom = glyph.height, top = -1;
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      if (glyph.at(x, y).a > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
      }
  if (right < 0) return {};
  const int w = right - left + 1;
  const int h = top - bottom + 1;
  const int side = std::max(w, h);
  PixelImage square(side, side);
  const int dx = (side - w) / 2;
  const int dy = (side - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) square.at(dx + x, dy + y) = glyph.at(left + x, bottom + y);
  return square;
}

GridSize ChooseGrid(const PixelImage& square) {
  const std::vector<Lab> reference = ToLab(pixelart::AreaDownscale(square, kCompareCells, kCompareCells, kAlpha));
  for (std::size_t i = 0; i + 1 < std::size(kGridSizes); ++i) {
    const int n = kGridSizes[i].cells;
    const std::vector<Lab> grid = ToLab(pixelart::AreaDownscale(square, n, n, kAlpha));
    const int scale = kCompareCells / n;
    double loss = 0.0;
    for (int y = 0; y < kCompareCells; ++y)
      for (int x = 0; x < kCompareCells; ++x)
        loss += CellDifference(reference[static_cast<std::size_t>(y) * kCompareCells + x],
                               grid[static_cast<std::size_t>(y / scale) * n + x / scale]);
    if (loss / (kCompareCells * kCompareCells) <= kDetailLoss) return kGridSizes[i];
  }
  return kGridSizes[std::size(kGridSizes) - 1];
}

int PaintableColours(const pixelart::PalettePicture& picture) {
  int paintable = 0;
  for (const Rgba8& c : picture.palette) {
    // The game's brightness test on an opaque colour, in its own order.
    const float v = ((c.r / 255.0f + c.g / 255.0f) + c.b / 255.0f) / 3.0f;
    if (v < 0.99f && 1.0f - v < 0.99f) ++paintable;
  }
  return paintable;
}

EmojiPicture MakeEmojiPicture(const Raster& glyph) {
  EmojiPicture result;
  if (glyph.width() > kGlyphWidth) {
    result.outcome = EmojiOutcome::SeveralGlyphs;
    return result;
  }
  const PixelImage square = TrimToSquare(ToPixelImage(glyph));
  if (square.empty()) return result;
  const GridSize grid = ChooseGrid(square);
  pixelart::ConvertOptions options;
  options.grid = grid.cells;
  options.colours = grid.maxColours;
  options.alpha = kAlpha;
  options.speckleMaxPixels = 3;
  options.paletteLevels = PuzzleSettings::kColorReduceFactor;
  result.picture = pixelart::Convert(square, options).picture;
  result.cells = grid.cells;
  result.colours = PaintableColours(result.picture);
  result.outcome = result.colours < 2 ? EmojiOutcome::FewColours : EmojiOutcome::Kept;
  return result;
}

}  // namespace velmora::tools
