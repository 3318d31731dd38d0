#pragma once

#include <SDL.h>

#include "platform/core/color.h"
#include "platform/core/raster.h"

namespace velmora::SurfaceBlend {

// Direct drawing onto an ARGB8888 surface for the software renderer's
// busiest cases; straight alpha, "over" blending. `clip` is in surface
// pixels (top-left origin); nothing outside it is touched.
bool Supports(const SDL_Surface* surface);

// Fills the rectangle [x0, x1) x [y0, y1) with a colour.
void Fill(SDL_Surface* surface, SDL_Rect area, const SDL_Rect& clip, const Color& color);

// Copies a w x h block of an RGBA32 raster unscaled, its top-left texel at
// raster (u, rowTop) counting rows from the raster's top, to (x, y),
// multiplying each texel by `tint`.
void Copy(SDL_Surface* surface, int x, int y, const Raster& raster, int u, int rowTop, int w, int h,
          const SDL_Rect& clip, const Color& tint);

}  // namespace velmora::SurfaceBlend
