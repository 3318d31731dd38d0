/*
 * Carries out modulated bilinear copies in software so that they match SDL's own result to the
 * byte. Exact inspects a request and rejects those whose pixels could differ; Draw then stretches
 * the texel block into a scratch surface and blends the visible part over the target. Draw does
 * not repeat Exact's checks and reads the target and source rectangle directly, so it should only
 * get requests Exact accepted. It writes packed 32-bit ARGB words, so the target needs that
 * layout. The scratch surfaces persist between calls, one set per thread.
 */
#include "platform/sdl/smooth_copy.h"

#pragma GCC optimize("O3")

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora::SmoothCopy {
namespace {

// Both SDL names describe byte order in memory, so they agree with the offsets in OrderOf on
// either endianness. RGB24 would fall through to RGBA32 here, which is why Exact refuses it.
Uint32 SdlFormatOf(PixelFormat format) {
  return format == PixelFormat::ARGB32 ? SDL_PIXELFORMAT_ARGB32 : SDL_PIXELFORMAT_RGBA32;
}

// Byte offsets of r, g, b, a in a texel of the format.
struct Order {
  int r, g, b, a;
};
Order OrderOf(PixelFormat format) { return format == PixelFormat::ARGB32 ? Order{1, 2, 3, 0} : Order{0, 1, 2, 3}; }

// SDL surfaces kept from one copy to the next: the texels as a surface
// (made again only when the texels move) and the stretch target.
struct Scratch {
  SDL_Surface* texels = nullptr;
  SDL_Surface* stretched = nullptr;
  ~Scratch() {
    SDL_FreeSurface(texels);
    SDL_FreeSurface(stretched);
  }
  SDL_Surface* TexelsOf(const SurfaceBlend::Texels& t) {
    const Uint32 format = SdlFormatOf(t.format);
    // The surface wraps the caller's memory without copying it, so texels edited in place are seen
    // without a rebuild, and freeing the surface leaves that memory alone.
    if (!texels || texels->pixels != t.data || texels->w != t.width || texels->h != t.height ||
        texels->pitch != static_cast<int>(t.pitch) || texels->format->format != format) {
      SDL_FreeSurface(texels);
      texels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.data), t.width, t.height, 32,
                                                  static_cast<int>(t.pitch), format);
    }
    return texels;
  }
  SDL_Surface* StretchedOf(int w, int h, Uint32 format) {
    if (!stretched || stretched->w < w || stretched->h < h || stretched->format->format != format) {
      // The old size is read before the surface is freed, and each side only grows while the
      // format stays: a kept 200x50 asked for 100x80 becomes 200x80.
      const int keepW = stretched && stretched->format->format == format ? stretched->w : 0;
      const int keepH = stretched && stretched->format->format == format ? stretched->h : 0;
      SDL_FreeSurface(stretched);
      stretched = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, keepW), std::max(h, keepH), 32, format);
    }
    return stretched;
  }
};

// Position and size are cut separately, so x = 3.7, w = 10.6 ends at 3 + 10 = 13, not at 14.
SDL_Rect AreaOf(const SDL_FRect& dest) {
  // SDL's software renderer truncates each of the four.
  return {static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w), static_cast<int>(dest.h)};
}

inline uint32_t Div255(uint32_t v) { return v / 255; }

}  // namespace

bool Exact(const Request& r) {
  if (!r.target || !r.texels.data || r.texels.format == PixelFormat::RGB24) return false;
  const SDL_Color& t = r.tint;
  if ((t.r & t.g & t.b) == 255 && t.a == 255) return false;  // unmodulated: another SDL blitter
  // NaN would slip through the greater-than tests, so finiteness is tested first.
  if (!std::isfinite(r.dest.x) || !std::isfinite(r.dest.y) || !std::isfinite(r.dest.w) || !std::isfinite(r.dest.h) ||
      std::fabs(r.dest.x) > 1e7f || std::fabs(r.dest.y) > 1e7f || r.dest.w > 65535.0f || r.dest.h > 65535.0f)
    return false;
  const SDL_Rect area = AreaOf(r.dest);
  if (area.w <= 0 || area.h <= 0 || (area.w == r.source.w && area.h == r.source.h)) return false;
  if (r.source.x < 0 || r.source.y < 0 || r.source.w <= 0 || r.source.h <= 0 ||
      r.source.x + r.source.w > r.texels.width || r.source.y + r.source.h > r.texels.height)
    return false;
  const bool inOutput = area.x >= 0 && area.y >= 0 && area.x + area.w <= r.target->w && area.y + area.h <= r.target->h;
  const bool inClip = area.x >= r.clip.x && area.y >= r.clip.y && area.x + area.w <= r.clip.x + r.clip.w &&
                      area.y + area.h <= r.clip.y + r.clip.h;
  // An area inside the output must lie wholly in the clip: one spanning 10 to 30 under a clip
  // ending at 25 is refused.
  return !inOutput || inClip;
}

void Draw(const Request& r) {
  const SDL_FRect output{0.0f, 0.0f, static_cast<float>(r.target->w), static_cast<float>(r.target->h)};
  if (!SDL_HasIntersectionF(&r.dest, &output)) return;  // SDL draws nothing then
  const SDL_Rect area = AreaOf(r.dest);
  SDL_Rect limit, drawn;
  const SDL_Rect bounds{0, 0, r.target->w, r.target->h};
  if (!SDL_IntersectRect(&r.clip, &bounds, &limit) || !SDL_IntersectRect(&area, &limit, &drawn)) return;

  thread_local Scratch scratch;
  SDL_Surface* texels = scratch.TexelsOf(r.texels);
  if (!texels) return;
  SDL_Surface* stretched = scratch.StretchedOf(area.w, area.h, texels->format->format);
  if (!stretched) return;
  // The full area is stretched even when little of it shows, so clipping cannot shift the
  // sampling. The scratch may be larger than this rectangle.
  SDL_Rect whole{0, 0, area.w, area.h};
  if (SDL_SoftStretchLinear(texels, &r.source, stretched, &whole) != 0) return;

  const Order o = OrderOf(r.texels.format);
  const uint32_t mr = r.tint.r, mg = r.tint.g, mb = r.tint.b, ma = r.tint.a;
  auto* base = static_cast<uint8_t*>(r.target->pixels);
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    const auto* src = static_cast<const uint8_t*>(stretched->pixels) +
                      static_cast<std::size_t>(y - area.y) * stretched->pitch + static_cast<std::size_t>(drawn.x - area.x) * 4;
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<std::size_t>(y) * r.target->pitch) + drawn.x;
    for (int i = 0; i < drawn.w; ++i, src += 4) {
      // Texel alpha 128 under tint alpha 128 gives 16384 / 255 = 64. Red 200 then becomes 200 * 64
      // / 255 = 50, and over red 100 the result is 50 + 191 * 100 / 255 = 124. Each truncation has
      // to stay a separate step to match SDL. Colour never exceeds sa, so the sums stay within 255
      // and cannot carry into the next channel.
      uint32_t sa = Div255(src[o.a] * ma);
      if (sa == 0) continue;  // leaves the pixel as it is
      uint32_t sr = Div255(src[o.r] * mr), sg = Div255(src[o.g] * mg), sb = Div255(src[o.b] * mb);
      if (sa < 255) sr = Div255(sr * sa), sg = Div255(sg * sa), sb = Div255(sb * sa);
      const uint32_t d = row[i], inv = 255 - sa;
      const uint32_t da = sa + Div255(inv * (d >> 24));
      const uint32_t dr = sr + Div255(inv * ((d >> 16) & 255));
      const uint32_t dg = sg + Div255(inv * ((d >> 8) & 255));
      const uint32_t db = sb + Div255(inv * (d & 255));
      row[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
  }
}

}  // namespace velmora::SmoothCopy
