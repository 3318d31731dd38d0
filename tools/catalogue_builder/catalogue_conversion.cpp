#include "tools/catalogue_builder/catalogue_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "pixelart/area_downscale.h"
#include "pixelart/colour_space.h"
#include "pixelart/colour_error.h"
#include "pixelart/convert.h"
#include "pixelart/paintable.h"
#include "puzzle/puzzle_settings.h"

namespace velmora::tools {
namespace {

using pixelart::PixelImage;
using pixelart::Rgba8;

// Coverage a cell needs to be part of the picture. Below one half, so the
// thin dark rim of a glyph stays one closed line at every grid.
constexpr float kAlphaThreshold = 0.4f;
constexpr pixelart::AlphaOptions kAlpha{.useAlpha = true, .threshold = kAlphaThreshold};

// Grids are compared with the drawing at a size all of them divide.
int CompareCells(std::span<const GridSize> grids) {
  int cells = 1;
  for (const GridSize& g : grids) cells = std::lcm(cells, g.cells);
  return cells;
}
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

// Greys a preview shows at least, where the palette has as many colours.
constexpr int kPreviewGreys = 5;

}  // namespace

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

GridSize ChooseGrid(const PixelImage& square, std::span<const GridSize> grids) {
  const int kCompareCells = CompareCells(grids);
  const std::vector<Lab> reference = ToLab(pixelart::AreaDownscale(square, kCompareCells, kCompareCells, kAlpha));
  for (std::size_t i = 0; i + 1 < grids.size(); ++i) {
    const int n = grids[i].cells;
    const std::vector<Lab> grid = ToLab(pixelart::AreaDownscale(square, n, n, kAlpha));
    const int scale = kCompareCells / n;
    double loss = 0.0;
    for (int y = 0; y < kCompareCells; ++y)
      for (int x = 0; x < kCompareCells; ++x)
        loss += CellDifference(reference[static_cast<std::size_t>(y) * kCompareCells + x],
                               grid[static_cast<std::size_t>(y / scale) * n + x / scale]);
    if (loss / (kCompareCells * kCompareCells) <= kDetailLoss) return grids[i];
  }
  return grids.back();
}

namespace {

// Catalogue colours stay on 1/32 steps, every other step of the game's
// (PuzzleSettings::kColorReduceFactor): they stand CIEDE2000 5 apart, so
// finer steps would gain nothing, and the pictures stay as players know them.
constexpr int kSteps = 32;
static_assert(static_cast<int>(PuzzleSettings::kColorReduceFactor) % kSteps == 0);

int StepOf(uint8_t channel) { return static_cast<int>(std::lround(channel * kSteps / 255.0)); }
uint8_t ByteOf(int step) { return static_cast<uint8_t>(std::lround(step * 255.0 / kSteps)); }
int GreyOf(const Rgba8& c) { return StepOf(c.r) + StepOf(c.g) + StepOf(c.b); }
bool BlackOrWhite(int grey) { return grey == 0 || grey == 3 * kSteps; }

// Whether entry `moved` of the palette, changed to `colour`, stays at least
// minDeltaE2000 from every other entry.
bool KeepsApart(const std::vector<Rgba8>& palette, std::size_t moved, Rgba8 colour, float minDeltaE2000) {
  const pixelart::Vec3 lab = pixelart::SrgbBytesToLab(colour.r, colour.g, colour.b);
  for (std::size_t j = 0; j < palette.size(); ++j) {
    if (j == moved) continue;
    const Rgba8 other = palette[j];
    if (pixelart::DeltaE2000(lab, pixelart::SrgbBytesToLab(other.r, other.g, other.b)) < minDeltaE2000) return false;
  }
  return true;
}

}  // namespace

int GreyLevels(const pixelart::PalettePicture& picture) {
  std::vector<bool> used(3 * kSteps + 1, false);
  int levels = 0;
  for (const Rgba8& c : picture.palette)
    if (!used[GreyOf(c)]) used[GreyOf(c)] = true, ++levels;
  return levels;
}

void SpreadGreys(pixelart::PalettePicture& picture, int levels, float minDeltaE2000) {
  auto& palette = picture.palette;
  const std::vector<int> counts = picture.Counts();
  while (GreyLevels(picture) < levels) {
    std::vector<int> sharing(3 * kSteps + 1, 0);
    for (const Rgba8& c : palette) ++sharing[GreyOf(c)];
    // The smallest move of one channel that gives an entry sharing its grey
    // a grey of its own, without touching black and white.
    float best = std::numeric_limits<float>::max();
    std::size_t bestEntry = 0;
    Rgba8 bestColour;
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const Rgba8 c = palette[i];
      if (sharing[GreyOf(c)] < 2 || BlackOrWhite(GreyOf(c))) continue;
      for (int channel = 0; channel < 3; ++channel)
        for (const int delta : {-2, -1, 1, 2}) {
          Rgba8 moved = c;
          uint8_t& value = channel == 0 ? moved.r : channel == 1 ? moved.g : moved.b;
          const int step = StepOf(value) + delta;
          if (step < 0 || step > kSteps) continue;
          value = ByteOf(step);
          const int grey = GreyOf(moved);
          if (sharing[grey] > 0 || BlackOrWhite(grey)) continue;
          if (minDeltaE2000 > 0.0f && !KeepsApart(palette, i, moved, minDeltaE2000)) continue;
          const float cost = CellDifference({true, pixelart::SrgbBytesToOklab(c.r, c.g, c.b)},
                                            {true, pixelart::SrgbBytesToOklab(moved.r, moved.g, moved.b)}) *
                             static_cast<float>(counts[i]);
          if (cost < best) best = cost, bestEntry = i, bestColour = moved;
        }
    }
    if (best == std::numeric_limits<float>::max()) return;
    palette[bestEntry] = bestColour;
  }
}

namespace {

// A single cell that no neighbour shares its colour with takes the nearest
// neighbour colour within CIE76 16 of its own: the anti-aliased rims
// between a drawing's areas are no puzzle.
constexpr pixelart::IslandMerge kIslandMerge{.within = 16.0f};

pixelart::ConvertOptions CatalogueOptions(int cells, int colours) {
  pixelart::ConvertOptions options;
  options.grid = cells;
  options.colours = colours;
  options.alpha = kAlpha;
  options.speckleMaxPixels = 3;
  options.paletteLevels = static_cast<float>(kSteps);
  options.minDeltaE2000 = kCatalogueSeparation;
  options.islands = kIslandMerge;
  return options;
}

}  // namespace

CataloguePicture ConvertCataloguePicture(const PixelImage& drawing, std::span<const GridSize> grids, int minColours) {
  CataloguePicture result;
  const PixelImage square = TrimToSquare(drawing);
  if (square.empty()) return result;
  const GridSize grid = ChooseGrid(square, grids);
  const PixelImage averaged = pixelart::AreaDownscale(square, grid.cells, grid.cells, kAlpha);

  // The fewest colours that keep the error within kCatalogueDeltaE and
  // leave two to paint, by bisection (the error falls, give or take, as
  // colours are added); the cap when even it does not.
  const auto make = [&](int colours) { return pixelart::ReduceAveraged(averaged, CatalogueOptions(grid.cells, colours)); };
  int low = std::clamp(minColours, 2, grid.maxColours), high = grid.maxColours;
  pixelart::Conversion best = make(high);
  while (low < high) {
    const int middle = (low + high) / 2;
    pixelart::Conversion tried = make(middle);
    if (tried.report.meanDeltaE <= kCatalogueDeltaE && tried.report.colours >= 2) {
      high = middle;
      best = std::move(tried);
    } else {
      low = middle + 1;
    }
  }

  result.picture = std::move(best.picture);
  SpreadGreys(result.picture, kPreviewGreys, kCatalogueSeparation);
  result.cells = grid.cells;
  result.colours = pixelart::PaintableColours(result.picture);
  result.report = best.report;
  result.report.colours = result.colours;
  result.report.islands = pixelart::CountSingleCellIslands(result.picture);
  result.report.closestPairDeltaE = pixelart::ClosestPairDeltaE2000(result.picture);
  result.report.meanDeltaE = pixelart::MeanDeltaE2000(averaged, result.picture.ToImage());
  return result;
}

}  // namespace velmora::tools
