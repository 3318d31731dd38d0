#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/raster.h"
#include "platform/render/rect.h"
#include "platform/ui/text.h"

namespace velmora {

class FontFace;

// Layout measures of a glyph in em units (1 = the font size), y up from the
// baseline; from the font at a fixed measuring size, so layout does not
// depend on the size a label is drawn at.
struct GlyphMetrics {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  float advance = 0;
  bool hasInk = false;
};

struct FaceMetrics {
  float ascent = 0.8f;
  float descent = -0.2f;
  float lineSkip = 1.2f;
};

// Glyph bitmaps of one font style at one pixel size, packed in rows into an
// RGBA raster (white with the coverage in alpha, row 0 at the bottom). When
// the raster is full it grows (up to 2048 x 2048) and finally starts over;
// either way generation() moves, and labels then fetch their uvs again.
class GlyphAtlas {
 public:
  GlyphAtlas(FontStyle style, int pixelSize);
  ~GlyphAtlas();

  // Pixel rectangle of the glyph's ink in the raster (adding it when new);
  // width 0 for a glyph without ink or when no font is available.
  Rect Find(char32_t code);
  const std::shared_ptr<Raster>& raster() const { return raster_; }
  uint64_t generation() const { return generation_; }
  int pixelSize() const { return pixelSize_; }
  // Pushes glyphs added since the last call to the display (one Apply).
  void Commit();

 private:
  bool Pack(int w, int h, int& x, int& y);
  void Reset(int size);

  FontStyle style_;
  int pixelSize_;
  const FontFace* font_ = nullptr;  // owned by the font library
  std::shared_ptr<Raster> raster_;
  std::unordered_map<char32_t, Rect> slots_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 0;
  bool pending_ = false;
};

namespace FontLibrary {
bool Ready();
const GlyphMetrics& Metrics(FontStyle style, char32_t code);
// The pair's kerning in ems (negative: closer), added to left's advance.
float Kerning(FontStyle style, char32_t left, char32_t right);
FaceMetrics Face(FontStyle style);
// The pixel size a label is drawn from for an em of emPixels screen pixels.
int PixelSizeFor(float emPixels);
// Whether glyphs of an atlas of this pixel size are drawn one texel to a
// screen pixel: every size up to this one has an atlas of its own, so the
// atlas is the em rounded to whole pixels, and scaling its bitmaps by that
// last fraction would smear the thin strokes of small text over two pixels.
inline constexpr int kLargestTexelExactSize = 16;
inline bool DrawnTexelExact(int pixelSize) { return pixelSize <= kLargestTexelExactSize; }
GlyphAtlas& Atlas(FontStyle style, int pixelSize);
// Applies every atlas that got new glyphs (before a frame is submitted).
void CommitAtlases();
}  // namespace FontLibrary

}  // namespace velmora
