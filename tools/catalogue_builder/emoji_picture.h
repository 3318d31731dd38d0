#pragma once

#include <span>

#include "import/raster_pixels.h"
#include "pixelart/pixel_image.h"
#include "platform/core/raster.h"
#include "tools/catalogue_builder/catalogue_conversion.h"

namespace velmora::tools {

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
  pixelart::PuzzleReport report;
};

// A glyph of the emoji font (one glyph is at most this wide).
inline constexpr int kGlyphWidth = 136;

// A glyph of the emoji font turned into a puzzle picture by the
// catalogue's conversion (ConvertCataloguePicture).
EmojiPicture MakeEmojiPicture(const Raster& glyph, int minColours = 2);

}  // namespace velmora::tools
