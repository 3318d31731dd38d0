#pragma once

#include <SDL.h>

#include "platform/sdl/surface_blend.h"

namespace velmora::SmoothCopy {

// A bilinear scaled copy as SDL_RenderCopyF hands it to SDL 2's software
// renderer: `dest` is the float destination rectangle (surface pixels,
// top-left origin), `source` the texel block, `tint` the colour and alpha
// modulation in bytes.
struct Request {
  SDL_Surface* target = nullptr;
  SurfaceBlend::Texels texels;
  SDL_Rect source{};
  SDL_FRect dest{};
  SDL_Rect clip{};
  SDL_Color tint{255, 255, 255, 255};
};

// Whether Draw gives exactly SDL's pixels for the request: a scaled copy of
// 4-byte texels under a tint that modulates (SDL blends those with one
// arithmetic), not cut by a clip rectangle inside the output (SDL rounds
// such cuts its own way).
bool Exact(const Request& request);

// Stretches the block with SDL_SoftStretchLinear into a kept scratch
// surface (SDL makes a new one per copy) and lays it over the target as
// SDL's modulating blend does: c' = c * tint / 255, a' = a * tintA / 255,
// c'' = c' * a' / 255, d = c'' + (255 - a') * d / 255, all truncated.
void Draw(const Request& request);

}  // namespace velmora::SmoothCopy
