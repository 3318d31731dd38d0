#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/raster.h"

typedef struct _TTF_Font TTF_Font;

namespace velmora::tools {

// The colour emoji font opened at its bitmap strike (136 x 128 glyphs).
// HarfBuzz shapes a whole sequence, so a ZWJ sequence or a flag comes out
// as one glyph.
class EmojiFont {
 public:
  static constexpr int kPointSize = 109;

  // Throws std::runtime_error when the font cannot be opened.
  explicit EmojiFont(const std::filesystem::path& path);
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  // The emoji as an RGBA raster (row 0 at the bottom), or nullptr when the
  // font has nothing for it.
  RasterPtr Render(const std::vector<char32_t>& codePoints) const;

 private:
  TTF_Font* font_ = nullptr;
};

}  // namespace velmora::tools
