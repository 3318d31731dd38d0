#include "platform/sdl/surface_blend.h"

// These loops are the headless frame's hot spot; let the compiler vectorise them.
#pragma GCC optimize("O3")

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora::SurfaceBlend {
namespace {

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void BlendRow(uint32_t* __restrict row, int count, uint32_t inv, uint32_t addRB, uint32_t addAG) {
  for (int px = 0; px < count; ++px) {
    const uint32_t d = row[px];
    uint32_t rb = (d & 0x00FF00FFu) * inv + addRB;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * inv + addAG;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    row[px] = rb | (ag << 8);
  }
}

// RGBA texels times the tint, over ARGB pixels, two channels per lane.
void CopyRow(uint32_t* __restrict row, const uint8_t* __restrict src, int count, uint32_t tr, uint32_t tg,
             uint32_t tb, uint32_t ta) {
  for (int px = 0; px < count; ++px) {
    const uint32_t a = Mul255(src[px * 4 + 3], ta);
    const uint32_t inv = 255 - a;
    const uint32_t r = Mul255(src[px * 4 + 0], tr), g = Mul255(src[px * 4 + 1], tg), b = Mul255(src[px * 4 + 2], tb);
    const uint32_t d = row[px];
    uint32_t rb = (d & 0x00FF00FFu) * inv + (((r * a + 128) << 16) | (b * a + 128));
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * inv + (((255 * a + 128) << 16) | (g * a + 128));
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    row[px] = rb | (ag << 8);
  }
}

bool Intersect(SDL_Rect& area, const SDL_Rect& clip, const SDL_Surface* s) {
  const SDL_Rect bounds{0, 0, s->w, s->h};
  SDL_Rect limited;
  if (!SDL_IntersectRect(&clip, &bounds, &limited)) return false;
  SDL_Rect out;
  if (!SDL_IntersectRect(&area, &limited, &out)) return false;
  area = out;
  return true;
}

}  // namespace

bool Supports(const SDL_Surface* surface) {
  return surface && surface->format && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface);
}

void Fill(SDL_Surface* surface, SDL_Rect area, const SDL_Rect& clip, const Color& color) {
  if (!Intersect(area, clip, surface)) return;
  const uint32_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  if (a == 0) return;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<std::size_t>(y) * surface->pitch) + area.x;
    if (a == 255) {
      std::fill_n(row, area.w, (0xFFu << 24) | (r << 16) | (g << 8) | b);
      continue;
    }
    // Two channels per 32-bit lane: (A, G) and (R, B), each 16 bits wide.
    const uint32_t inv = 255 - a;
    const uint32_t addRB = ((r * a + 128) << 16) | (b * a + 128);
    const uint32_t addAG = ((255 * a + 128) << 16) | (g * a + 128);
    BlendRow(row, area.w, inv, addRB, addAG);
  }
}

void Copy(SDL_Surface* surface, int x, int y, const Raster& raster, int u, int rowTop, int w, int h,
          const SDL_Rect& clip, const Color& tint) {
  if (raster.format() != PixelFormat::RGBA32 || u < 0 || rowTop < 0 || u + w > raster.width() ||
      rowTop + h > raster.height())
    return;
  SDL_Rect area{x, y, w, h};
  if (!Intersect(area, clip, surface)) return;
  const uint32_t tr = Byte(tint.r), tg = Byte(tint.g), tb = Byte(tint.b), ta = Byte(tint.a);
  const uint8_t* texels = raster.RawBytes().data();
  const std::size_t stride = static_cast<std::size_t>(raster.width()) * 4;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int dy = area.y; dy < area.y + area.h; ++dy) {
    // Raster rows run bottom-up; screen rows top-down.
    const int srcRow = raster.height() - 1 - (rowTop + (dy - y));
    const uint8_t* src = texels + static_cast<std::size_t>(srcRow) * stride + static_cast<std::size_t>(u + area.x - x) * 4;
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<std::size_t>(dy) * surface->pitch) + area.x;
    CopyRow(row, src, area.w, tr, tg, tb, ta);
  }
}

}  // namespace velmora::SurfaceBlend
