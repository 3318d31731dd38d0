#pragma once

// The catalogue's one conversion step: a drawing (transparent background,
// any size) in, a puzzle picture out. Every source of catalogue pictures
// hands its pictures to ConvertCataloguePicture.

#include <span>

#include "pixelart/convert.h"
#include "pixelart/pixel_image.h"

namespace velmora::tools {

// The picture grids by difficulty and the colour cap of each.
struct GridSize {
  int cells;
  int maxColours;
};
inline constexpr GridSize kGridSizes[] = {{24, 12}, {32, 20}, {48, 32}, {64, 32}};

// A catalogue picture keeps its mean CIEDE2000 against the drawing
// averaged to its grid at or below this with the fewest colours it can.
inline constexpr double kCatalogueDeltaE = 2.0;
// No two of its palette colours closer than this CIEDE2000 difference.
inline constexpr float kCatalogueSeparation = 5.0f;

struct CataloguePicture {
  int cells = 0;
  int colours = 0;  // colours the player paints
  pixelart::PalettePicture picture;
  pixelart::PuzzleReport report;
};

// The visible part of the picture (alpha above 0) centred on a transparent
// square; empty when nothing is visible.
pixelart::PixelImage TrimToSquare(const pixelart::PixelImage& picture);

// The smallest of the grids (smallest first) that keeps the square's
// detail: each smaller grid is compared, cell for cell, with the largest.
GridSize ChooseGrid(const pixelart::PixelImage& square, std::span<const GridSize> grids = kGridSizes);

// The grey previews of the library show (r + g + b) / 3 of each colour, so
// colours of equal channel sums look the same there. Moves colours by one
// or two steps of the game's colour reduction in one channel, the least
// visible move first, until the palette shows at least `levels` greys (or no move
// is left). A move never brings two entries closer than minDeltaE2000.
// Palette channels must lie on those steps.
void SpreadGreys(pixelart::PalettePicture& picture, int levels, float minDeltaE2000 = 0.0f);
// The distinct greys the palette shows in a grey preview.
int GreyLevels(const pixelart::PalettePicture& picture);

// A drawing as a catalogue puzzle: trimmed and centred on a square, its
// grid chosen by its detail, area-averaged with the outline kept closed,
// the fewest colours up to the grid's cap that keep kCatalogueDeltaE, no
// two closer than kCatalogueSeparation, lone cells merged into a close
// neighbour, and greys spread so its preview stays recognisable. Black
// outlines and white areas stay the game's pre-filled black and white.
// cells is 0 for a picture with nothing visible.
// Clip art passes its own, larger grids. minColours raises the fewest
// colours tried (up to the grid's cap): a picture whose one colour would
// cover most of it keeps its shading as colours of their own.
CataloguePicture ConvertCataloguePicture(const pixelart::PixelImage& drawing,
                                         std::span<const GridSize> grids = kGridSizes, int minColours = 2);

}  // namespace velmora::tools
