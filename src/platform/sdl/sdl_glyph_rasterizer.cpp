/*
 * Turns font files into faces that report glyph metrics and render single glyphs as 8-bit
 * coverage. Open starts SDL_ttf when needed, sets up a font and hands it to an SdlFontFace, which
 * owns it from then on. Faces have to be destroyed before the rasterizer, because closing a font
 * needs SDL_ttf still running.
 */
#include "platform/sdl/sdl_glyph_rasterizer.h"

#include <SDL_ttf.h>

namespace velmora {
namespace {

class SdlFontFace final : public FontFace {
 public:
  explicit SdlFontFace(TTF_Font* font) : font_(font) {}
  ~SdlFontFace() override { TTF_CloseFont(font_); }
  SdlFontFace(const SdlFontFace&) = delete;
  SdlFontFace& operator=(const SdlFontFace&) = delete;

  bool Provides(char32_t code) const override { return TTF_GlyphIsProvided32(font_, code) != 0; }

  std::optional<GlyphBox> Box(char32_t code) const override {
    GlyphBox box;
    if (TTF_GlyphMetrics32(font_, code, &box.minX, &box.maxX, &box.minY, &box.maxY, &box.advance) != 0)
      return std::nullopt;
    return box;
  }

  // Renders in white so that the shape sits in the alpha channel alone, then copies that channel
  // into a tightly packed array, row by row from the top.
  GlyphCoverage Render(char32_t code) const override {
    GlyphCoverage coverage;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return coverage;
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!glyph) return coverage;
    coverage.width = glyph->w;
    coverage.height = glyph->h;
    coverage.alpha.resize(static_cast<std::size_t>(glyph->w) * glyph->h);
    const auto* pixels = static_cast<const uint32_t*>(glyph->pixels);
    // The pitch is in bytes but the pixels are indexed as 32-bit values: a pitch of 32 means 8
    // pixels per row, even for a glyph 7 wide.
    const int pitch = glyph->pitch / 4;
    // ARGB8888 keeps alpha in the top eight bits, so 0x80FFFFFF shifted right by 24 gives a
    // coverage of 128.
    for (int y = 0; y < glyph->h; ++y)
      for (int x = 0; x < glyph->w; ++x)
        coverage.alpha[static_cast<std::size_t>(y) * glyph->w + x] = static_cast<uint8_t>(pixels[y * pitch + x] >> 24);
    SDL_FreeSurface(glyph);
    return coverage;
  }

  int ascent() const override { return TTF_FontAscent(font_); }
  int descent() const override { return TTF_FontDescent(font_); }
  int lineSkip() const override { return TTF_FontLineSkip(font_); }
  int Kerning(char32_t left, char32_t right) const override {
    return TTF_GetFontKerningSizeGlyphs32(font_, left, right);
  }

 private:
  TTF_Font* font_;
};

}  // namespace

SdlGlyphRasterizer::~SdlGlyphRasterizer() {
  if (ready_) TTF_Quit();
}

std::unique_ptr<FontFace> SdlGlyphRasterizer::Open(const std::filesystem::path& file, int pixelSize, bool embolden,
                                                   std::string& error) {
  // The flag is set only after a successful start, so a failed TTF_Init is tried again on the next
  // Open and the destructor calls TTF_Quit only when there is something to close.
  if (!ready_) {
    if (TTF_Init() != 0) {
      error = TTF_GetError();
      return nullptr;
    }
    ready_ = true;
  }
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!font) {
    error = TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  TTF_SetFontKerning(font, 0);  // glyphs are rendered alone; pairs are kerned by the layout
  if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return std::make_unique<SdlFontFace>(font);
}

}  // namespace velmora
