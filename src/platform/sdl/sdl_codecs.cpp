/*
 * Creates the SDL image backend, held by shared ownership, and the SDL glyph rasterizer, handed
 * over outright, and registers both.
 */
#include "platform/sdl/sdl_codecs.h"

#include <memory>

#include "platform/sdl/sdl_glyph_rasterizer.h"
#include "platform/sdl/sdl_image_backend.h"

namespace velmora {

void InstallSdlCodecs() {
  ImageCodec::SetBackend(std::make_shared<SdlImageBackend>());
  FontLibrary::SetRasterizer(std::make_unique<SdlGlyphRasterizer>());
}

}  // namespace velmora
