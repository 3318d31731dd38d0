#pragma once

#include <span>

#include "import/raster_pixels.h"
#include "pixelart/pixel_image.h"
#include "platform/core/raster.h"

namespace velmora::tools {

// The picture grids by difficulty and the colour cap of each.
struct GridSize {
  int cells;
  int maxColours;
};
inline constexpr GridSize kGridSizes[] = {{24, 12}, {32, 20}, {48, 32}, {64, 32}};

enum class EmojiOutcome {
  Kept,
  Empty,          // the font draws nothing visible
  SeveralGlyphs,  // the font has no single glyph for the sequence
  FewColours,     // fewer than two colours left to paint
};

struct EmojiPicture {
  EmojiOutcome outcome = EmojiOutcome::Empty;
  int cells = 0;
  int colours = 0;  // colours the player paints
  pixelart::PalettePicture picture;
};

// A glyph of the emoji font (one glyph is at most this wide).
inline constexpr int kGlyphWidth = 136;

// The visible part of the glyph (alpha above 0) centred on a transparent
// square; empty when nothing is visible.
pixelart::PixelImage TrimToSquare(const pixelart::PixelImage& glyph);

// The smallest grid that keeps the square's detail: each smaller grid is
// compared, cell for cell, with the largest one.
GridSize ChooseGrid(const pixelart::PixelImage& square);

// Colours of the palette that the game lets the player paint: it leaves
// pure black and pure white (within its 0.99 bounds) unpainted.
int PaintableColours(const pixelart::PalettePicture& picture);

// The grey previews of the library show (r + g + b) / 3 of each colour, so
// colours of equal channel sums look the same there. Moves colours by one
// or two steps of the game's colour reduction in one channel, the least
// visible move first, until the palette shows at least `levels` greys (or no move
// is left). Palette channels must lie on those steps.
void SpreadGreys(pixelart::PalettePicture& picture, int levels);
// The distinct greys the palette shows in a grey preview.
int GreyLevels(const pixelart::PalettePicture& picture);

// A glyph of the emoji font turned into a puzzle picture: trimmed, centred
// on a square, area-averaged to its grid with the outline kept closed, and
// reduced to the grid's colour cap in steps the game keeps apart, with
// greys spread so its preview stays recognisable.
EmojiPicture MakeEmojiPicture(const Raster& glyph);

}  // namespace velmora::tools
