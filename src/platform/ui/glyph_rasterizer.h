#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// A glyph's box in pixels at the face's size, y up from the baseline.
struct GlyphBox {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  int advance = 0;
};

// A glyph's coverage (0 = none, 255 = full), width x height bytes, top row first.
struct GlyphCoverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
};

// One font file opened at one pixel size, unhinted. Glyphs are drawn one
// by one; the pairs' kerning is asked for separately.
class FontFace {
 public:
  virtual ~FontFace() = default;
  virtual bool Provides(char32_t code) const = 0;
  virtual std::optional<GlyphBox> Box(char32_t code) const = 0;
  virtual GlyphCoverage Render(char32_t code) const = 0;
  virtual int ascent() const = 0;
  virtual int descent() const = 0;  // below the baseline: negative
  virtual int lineSkip() const = 0;
  // The change of the pen's advance between left and right, in pixels
  // (negative: closer); 0 for fonts without kerning.
  virtual int Kerning(char32_t left, char32_t right) const { return 0; }
};

// The font reader a backend provides to the font library (SDL_ttf today).
class GlyphRasterizer {
 public:
  virtual ~GlyphRasterizer() = default;
  // Opens the font file at pixelSize; embolden thickens its strokes (for a
  // bold style drawn from a regular file). nullptr with a reason in error
  // when the file cannot be opened.
  virtual std::unique_ptr<FontFace> Open(const std::filesystem::path& file, int pixelSize, bool embolden,
                                         std::string& error) = 0;
};

namespace FontLibrary {
// Sets the process-wide rasteriser (the app and the tests install one at
// start), dropping every face and atlas opened so far. Without one, labels
// lay out as empty quads and one error line is logged.
void SetRasterizer(std::unique_ptr<GlyphRasterizer> rasterizer);
}  // namespace FontLibrary

}  // namespace velmora
