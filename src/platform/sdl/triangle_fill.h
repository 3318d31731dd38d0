#pragma once

#include <SDL.h>

#include <cstddef>

namespace velmora::TriangleFill {

// Draws untextured triangles (three vertices each, in order) onto an
// ARGB8888 surface, pixel for pixel as SDL 2's software renderer draws them
// for SDL_RenderGeometry with SDL_BLENDMODE_BLEND, but without its cost of a
// temporary surface and a blit per triangle:
// - corners are truncated to whole pixels; a pixel is inside when its
//   centre is, with the top-left rule for centres on an edge;
// - vertex colours are interpolated with integer barycentric weights,
//   truncated;
// - each pixel is laid over the surface with alpha a as
//   (c * a >> 8) + (d * (255 - a) >> 8) per channel (255 for alpha's own c),
//   a = 255 replacing the pixel and a = 0 leaving it.
// Nothing outside `clip` (surface pixels, top-left origin) is touched.
void Draw(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, std::size_t count);

}  // namespace velmora::TriangleFill
