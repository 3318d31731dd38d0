#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/raster.h"

namespace velmora::SurfaceBlend {

// Direct drawing onto an ARGB8888 surface for the software renderer's
// busiest cases; straight alpha, "over" blending. `clip` is in surface
// pixels (top-left origin); nothing outside it is touched.
bool Supports(const SDL_Surface* surface);

// Fills the rectangle [x0, x1) x [y0, y1) with a colour.
void Fill(SDL_Surface* surface, SDL_Rect area, const SDL_Rect& clip, const Color& color);

// The texels of a texture: rows top-down, each in the byte order of a raster format.
struct Texels {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::size_t pitch = 0;  // bytes from one row to the next
  PixelFormat format = PixelFormat::RGBA32;
};

// Draws the block `source` of the texels into `area` of the surface, each
// texel multiplied by `tint`, with nearest sampling where the sizes differ:
// column i of the area shows texel column source.x + ((step / 2 + i * step) >> 16),
// step = (source.w << 16) / area.w (and the same for rows), which is the
// sampling of SDL's own nearest stretch. Equal sizes copy texel for pixel.
// Only the part of the area inside `clip` is drawn, with the same sampling.
void Copy(SDL_Surface* surface, const SDL_Rect& area, const Texels& texels, const SDL_Rect& source,
          const SDL_Rect& clip, const Color& tint);

}  // namespace velmora::SurfaceBlend
