#pragma once

#include "platform/ui/glyph_rasterizer.h"

namespace velmora {

// Fonts through SDL_ttf; initialises SDL_ttf on the first open and closes it
// when destroyed (after every face it opened).
class SdlGlyphRasterizer final : public GlyphRasterizer {
 public:
  SdlGlyphRasterizer() = default;
  ~SdlGlyphRasterizer() override;
  SdlGlyphRasterizer(const SdlGlyphRasterizer&) = delete;
  SdlGlyphRasterizer& operator=(const SdlGlyphRasterizer&) = delete;

  std::unique_ptr<FontFace> Open(const std::filesystem::path& file, int pixelSize, bool embolden,
                                 std::string& error) override;

 private:
  bool ready_ = false;
};

}  // namespace velmora
