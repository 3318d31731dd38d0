/*
 * Draws an emoji sequence with SDL_ttf and hands it over as an RGBA raster. The constructor starts
 * SDL_ttf if nobody has and opens the font that Render uses until the destructor closes it.
 * SDL_ttf itself is left running, so a font must be destroyed before TTF_Quit is called elsewhere.
 */
#include "tools/catalogue_builder/emoji_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "tools/catalogue_builder/emoji_list.h"

namespace velmora::tools {

EmojiFont::EmojiFont(const std::filesystem::path& path) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
  font_ = TTF_OpenFont(path.c_str(), kPointSize);
  if (!font_) throw std::runtime_error("cannot open the emoji font " + path.string() + ": " + TTF_GetError());
}

EmojiFont::~EmojiFont() {
  if (font_) TTF_CloseFont(font_);
}

RasterPtr EmojiFont::Render(const std::vector<char32_t>& codePoints) const {
  const std::string text = ToUtf8(codePoints);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes r, g, b, a
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  RasterPtr raster = Raster::Create(rgba->w, rgba->h, PixelFormat::RGBA32);
  std::span<uint8_t> out = raster->MutableRawBytes();
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  // SDL may pad the rows of a surface, so the source advances by pitch while the raster is packed
  // at four bytes a pixel. With h = 128, surface row 0 lands in raster row 127.
  for (int y = 0; y < rgba->h; ++y)  // the surface's top row is the raster's last
    std::copy_n(pixels + static_cast<std::size_t>(y) * rgba->pitch, row,
                out.begin() + static_cast<std::ptrdiff_t>((rgba->h - 1 - y) * row));
  SDL_FreeSurface(rgba);
  raster->Apply();
  return raster;
}

}  // namespace velmora::tools
