/*
 * Converts one font glyph into a puzzle picture and sorts the result into an outcome, turning away
 * rasters wider than one glyph before the conversion.
 */
#include "tools/catalogue_builder/emoji_picture.h"

namespace velmora::tools {

EmojiPicture MakeEmojiPicture(const Raster& glyph, int minColours) {
  EmojiPicture result;
  if (glyph.width() > kGlyphWidth) {
    result.outcome = EmojiOutcome::SeveralGlyphs;
    return result;
  }
  CataloguePicture converted = ConvertCataloguePicture(ToPixelImage(glyph), kGridSizes, minColours);
  // The outcome is still Empty here, its default.
  if (converted.cells == 0) return result;
  result.cells = converted.cells;
  result.colours = converted.colours;
  result.picture = std::move(converted.picture);
  result.report = converted.report;
  result.outcome = result.colours < 2 ? EmojiOutcome::FewColours : EmojiOutcome::Kept;
  return result;
}

}  // namespace velmora::tools
