/*
 * Rasterises untextured triangles straight into 32-bit ARGB pixels with integer arithmetic once
 * the corners are truncated. Draw limits the clip to the surface and hands each vertex triple to
 * DrawOne, in order, so later triangles blend over earlier ones. DrawOne solves three edge
 * functions per row for the span of covered pixels, then fills it with one colour or interpolates.
 * The same edge values serve as coverage test and colour weights, so a change to their scale or
 * sign affects both.
 */
#include "platform/sdl/triangle_fill.h"

// Runs for every soft-edged shape of a software frame.
#pragma GCC optimize("O3")

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmora::TriangleFill {
namespace {

// Corner positions in half pixels, so pixel centres are odd numbers.
struct Point {
  int64_t x, y;
};

// Truncates as a C cast does; far-off values are held where products stay in range.
int64_t Truncate(float v) { return static_cast<int64_t>(std::clamp(v, -1.0e8f, 1.0e8f)); }

// Twice the signed area of a, b and the point: zero on the line, positive when the three run
// clockwise with y pointing down.
int64_t Cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Edges a pixel centre on them belongs to (the top-left rule).
bool TopLeft(const Point& a, const Point& b, bool clockwise) {
  // Clockwise with y down, a top edge runs rightwards and a left edge upwards. Giving centres on a
  // shared edge to one triangle keeps translucent neighbours from blending there twice.
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Division in C++ rounds towards zero, which would misplace span ends for negative weights: -5 / 4
// is -1, but the floor is -2.
int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
  const int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Shifting by 8 loses a little: white over white at a = 128 gives 127 + 126 = 253. Even a = 0
// would darken the pixel and a = 255 would give 254, so callers handle both before coming here.
inline uint32_t Over(uint32_t d, uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  const uint32_t inv = 255 - a;
  const uint32_t oa = ((255 * a) >> 8) + (((d >> 24) * inv) >> 8);
  const uint32_t orr = ((r * a) >> 8) + ((((d >> 16) & 255) * inv) >> 8);
  const uint32_t og = ((g * a) >> 8) + ((((d >> 8) & 255) * inv) >> 8);
  const uint32_t ob = ((b * a) >> 8) + (((d & 255) * inv) >> 8);
  return Pack(oa, orr, og, ob);
}

void BlendRun(uint32_t* __restrict row, int count, const SDL_Color& c) {
  if (c.a == 0) return;
  if (c.a == 255) {
    std::fill_n(row, count, Pack(255, c.r, c.g, c.b));
    return;
  }
  for (int i = 0; i < count; ++i) row[i] = Over(row[i], c.a, c.r, c.g, c.b);
}

void DrawOne(SDL_Surface* surface, const SDL_Rect& limit, const SDL_Vertex* v) {
  Point d[3];
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(v[i].position.x) || !std::isfinite(v[i].position.y)) return;  // no such triangle
  for (int i = 0; i < 3; ++i) d[i] = {Truncate(v[i].position.x) * 2, Truncate(v[i].position.y) * 2};
  int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
  // Corners that fall together or in line after truncation end here, which also keeps the later
  // division by area from dividing by zero.
  if (area == 0) return;
  const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  // The bounding pixels: [min, min + (max - min) / 2) in whole pixels.
  const int64_t bx = minX >> 1, by = minY >> 1;
  const int64_t x0 = std::max<int64_t>(bx, limit.x), x1 = std::min<int64_t>(bx + ((maxX - minX) >> 1), limit.x + limit.w);
  const int64_t y0 = std::max<int64_t>(by, limit.y), y1 = std::min<int64_t>(by + ((maxY - minY) >> 1), limit.y + limit.h);
  if (x0 >= x1 || y0 >= y1) return;

  const bool clockwise = area > 0;
  // Flipping the sign for counter-clockwise corners makes inside weights non-negative, so both
  // windings are drawn.
  const int64_t sign = clockwise ? 1 : -1;
  area *= sign;
  // Edge i is opposite corner i; its function weighs that corner's colour.
  const Point* from[3] = {&d[1], &d[2], &d[0]};
  const Point* to[3] = {&d[2], &d[0], &d[1]};
  int64_t need[3], stepX[3];
  for (int i = 0; i < 3; ++i) {
    // Weights are integers, so "above zero" for edges that do not own their centres is the same as
    // at least 1.
    need[i] = TopLeft(*from[i], *to[i], clockwise) ? 0 : 1;  // weight >= need: inside
    stepX[i] = sign * (from[i]->y - to[i]->y) * 2;          // per pixel to the right
  }
  const SDL_Color c0 = v[0].color, c1 = v[1].color, c2 = v[2].color;
  // The weights add up to area, so interpolating three equal colours returns that colour exactly;
  // the shortcut changes no pixel.
  const bool uniform = std::memcmp(&c0, &c1, sizeof c0) == 0 && std::memcmp(&c1, &c2, sizeof c0) == 0;
  auto* base = static_cast<uint8_t*>(surface->pixels);

  for (int64_t y = y0; y < y1; ++y) {
    const int64_t py = 2 * y + 1, px = 2 * x0 + 1;
    int64_t w[3];
    int64_t lo = x0, hi = x1;
    for (int i = 0; i < 3; ++i) {
      w[i] = sign * Cross(*from[i], *to[i], px, py);
      // Pixels x with w + stepX * (x - x0) >= need.
      if (stepX[i] == 0) {
        if (w[i] < need[i]) hi = lo;
      } else if (stepX[i] > 0) {
        // With w = -5, need = 0 and step 4 the floor is -2, so the span starts at x0 + 2, where
        // the weight is 3; one pixel earlier it is still -1.
        lo = std::max(lo, x0 - FloorDiv(w[i] - need[i], stepX[i]));
      } else {
        // The last inside pixel is found and 1 added, since hi is exclusive.
        hi = std::min(hi, x0 + FloorDiv(w[i] - need[i], -stepX[i]) + 1);
      }
    }
    if (lo >= hi) continue;
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<std::size_t>(y) * surface->pitch);
    if (uniform) {
      BlendRun(row + lo, static_cast<int>(hi - lo), c0);
      continue;
    }
    for (int i = 0; i < 3; ++i) w[i] += stepX[i] * (lo - x0);
    for (int64_t x = lo; x < hi; ++x) {
      auto mix = [&](Uint8 a0, Uint8 a1, Uint8 a2) {
        // For corners (0,0), (2,0), (0,2) the area is 16 and pixel (0,0) has weights 8, 4, 4;
        // alphas 255, 0, 0 give 2040 / 16 = 127.
        return static_cast<uint32_t>((w[0] * a0 + w[1] * a1 + w[2] * a2) / area);
      };
      const uint32_t a = mix(c0.a, c1.a, c2.a);
      if (a != 0) {
        const uint32_t r = mix(c0.r, c1.r, c2.r), g = mix(c0.g, c1.g, c2.g), b = mix(c0.b, c1.b, c2.b);
        row[x] = a == 255 ? Pack(255, r, g, b) : Over(row[x], a, r, g, b);
      }
      for (int i = 0; i < 3; ++i) w[i] += stepX[i];
    }
  }
}

}  // namespace

void Draw(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, std::size_t count) {
  if (!surface || !surface->pixels || !vertices) return;
  const SDL_Rect bounds{0, 0, surface->w, surface->h};
  SDL_Rect limit;
  if (!SDL_IntersectRect(&clip, &bounds, &limit)) return;
  // One or two leftover vertices are ignored, and i + 2 avoids the unsigned wrap that count - 2
  // would have for short input.
  for (std::size_t i = 0; i + 2 < count; i += 3) DrawOne(surface, limit, vertices + i);
}

}  // namespace velmora::TriangleFill
