#include "platform/sdl/surface_blend.h"

// These loops are the headless frame's hot spot; let the compiler vectorise them.
#pragma GCC optimize("O3")

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

// Byte offsets of red, green, blue and alpha (-1: none, opaque) in a texel.
struct Layout {
  int bytes, r, g, b, a;
};

Layout LayoutOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGB24:
      return {3, 0, 1, 2, -1};
    case PixelFormat::ARGB32:
      return {4, 1, 2, 3, 0};
    case PixelFormat::RGBA32:
      break;
  }
  return {4, 0, 1, 2, 3};
}

// The texels a row of the area shows, as RGBA, from texel columns `columns`.
void GatherRow(uint8_t* __restrict out, const uint8_t* __restrict row, const int* __restrict columns, int count,
               const Layout& layout) {
  for (int i = 0; i < count; ++i) {
    const uint8_t* t = row + static_cast<std::size_t>(columns[i]) * layout.bytes;
    out[i * 4 + 0] = t[layout.r];
    out[i * 4 + 1] = t[layout.g];
    out[i * 4 + 2] = t[layout.b];
    out[i * 4 + 3] = layout.a < 0 ? 255 : t[layout.a];
  }
}

struct TintBytes {
  uint32_t r, g, b, a;
};

// One texel times the tint, as CopyRow computes it.
struct Tinted {
  uint32_t r, g, b, a;
  Tinted(const uint8_t* texel, const Layout& layout, const TintBytes& tint)
      : r(Mul255(texel[layout.r], tint.r)),
        g(Mul255(texel[layout.g], tint.g)),
        b(Mul255(texel[layout.b], tint.b)),
        a(Mul255(layout.a < 0 ? 255 : texel[layout.a], tint.a)) {}
};

// Byte positions of the channels of an ARGB8888 pixel in memory.
constexpr bool kLittle = std::endian::native == std::endian::little;
constexpr int kByteB = kLittle ? 0 : 3, kByteG = kLittle ? 1 : 2, kByteR = kLittle ? 2 : 1, kByteA = kLittle ? 3 : 0;

// CopyRow's arithmetic one byte at a time with the factors worked out
// beforehand (each channel: (d * inv + add + rounding) / 255), which
// vectorises in 16-bit lanes; every sum stays below 65536.
void BlendBytes(uint8_t* __restrict row, const uint8_t* __restrict inv, const uint16_t* __restrict add, int count) {
  for (int i = 0; i < count; ++i) {
    const auto t = static_cast<uint16_t>(row[i] * inv[i] + add[i]);
    row[i] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
  }
}

// Paints surface rows of an enlarged copy, where each texel covers a run of
// pixels: per texel row the blend factors of every pixel are worked out
// once (Prepare), then each surface row showing it is one pass (Paint).
// Rows all clear are skipped and rows all opaque stored as they are; the
// pixels are those CopyRow gives.
class EnlargedRow {
 public:
  EnlargedRow(const std::vector<int>& columns, const Layout& layout, const TintBytes& tint)
      : layout_(layout),
        tint_(tint),
        width_(static_cast<int>(columns.size())),
        inverse_(columns.size()),
        added_(columns.size() * 4),
        opaque_(columns.size()) {
    for (int i = 0; i < width_; ++i) {
      if (!runs_.empty() && runs_.back().column == columns[i])
        ++runs_.back().count;
      else
        runs_.push_back({i, 1, columns[i]});
    }
    tinted_.reserve(runs_.size());
  }

  void Prepare(const uint8_t* texelRow) {
    tinted_.clear();
    allClear_ = allOpaque_ = true;
    for (const Run& run : runs_) {
      tinted_.emplace_back(texelRow + static_cast<std::size_t>(run.column) * layout_.bytes, layout_, tint_);
      allClear_ = allClear_ && tinted_.back().a == 0;
      allOpaque_ = allOpaque_ && tinted_.back().a == 255;
    }
    if (allClear_) return;
    for (std::size_t k = 0; k < runs_.size(); ++k) {
      const Run& run = runs_[k];
      const Tinted& t = tinted_[k];
      if (allOpaque_) {
        std::fill_n(&opaque_[run.start], run.count, (0xFFu << 24) | (t.r << 16) | (t.g << 8) | t.b);
        continue;
      }
      uint16_t lanes[4];
      lanes[kByteB] = static_cast<uint16_t>(t.b * t.a + 128);
      lanes[kByteG] = static_cast<uint16_t>(t.g * t.a + 128);
      lanes[kByteR] = static_cast<uint16_t>(t.r * t.a + 128);
      lanes[kByteA] = static_cast<uint16_t>(255 * t.a + 128);
      std::fill_n(&inverse_[run.start], run.count, (255 - t.a) * 0x01010101u);
      for (int i = run.start; i < run.start + run.count; ++i) std::memcpy(&added_[i * 4], lanes, sizeof lanes);
    }
  }

  void Paint(uint32_t* row) const {
    if (allClear_) return;
    if (allOpaque_) {
      std::copy_n(opaque_.data(), width_, row);
      return;
    }
    BlendBytes(reinterpret_cast<uint8_t*>(row), reinterpret_cast<const uint8_t*>(inverse_.data()), added_.data(),
               width_ * 4);
  }

 private:
  struct Run {
    int start, count, column;
  };
  Layout layout_;
  TintBytes tint_;
  int width_;
  bool allClear_ = true, allOpaque_ = false;
  std::vector<Run> runs_;
  std::vector<Tinted> tinted_;     // per run
  std::vector<uint32_t> inverse_;  // four equal bytes per pixel
  std::vector<uint16_t> added_;    // four lanes per pixel
  std::vector<uint32_t> opaque_;
};

bool Intersect(SDL_Rect& area, const SDL_Rect& clip, const SDL_Surface* s) {
  const SDL_Rect bounds{0, 0, s->w, s->h};
  SDL_Rect limited;
  if (!SDL_IntersectRect(&clip, &bounds, &limited)) return false;
  SDL_Rect out;
  if (!SDL_IntersectRect(&area, &limited, &out)) return false;
  area = out;
  return true;
}

// The texel index shown at position i of n positions stepping over `span` texels.
struct Sampler {
  uint64_t step;
  Sampler(int span, int n) : step((static_cast<uint64_t>(span) << 16) / static_cast<uint64_t>(n)) {}
  int operator()(int i) const { return static_cast<int>((step / 2 + static_cast<uint64_t>(i) * step) >> 16); }
};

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

void Copy(SDL_Surface* surface, const SDL_Rect& area, const Texels& texels, const SDL_Rect& source,
          const SDL_Rect& clip, const Color& tint) {
  if (!texels.data || area.w <= 0 || area.h <= 0 || source.w <= 0 || source.h <= 0 || source.x < 0 ||
      source.y < 0 || source.x + source.w > texels.width || source.y + source.h > texels.height)
    return;
  SDL_Rect drawn = area;
  if (!Intersect(drawn, clip, surface)) return;
  const TintBytes tintBytes{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  if (tintBytes.a == 0) return;
  const Layout layout = LayoutOf(texels.format);
  const Sampler across(source.w, area.w), down(source.h, area.h);
  auto texelRow = [&](int y) {
    return texels.data + static_cast<std::size_t>(source.y + down(y - area.y)) * texels.pitch;
  };
  auto surfaceRow = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<std::size_t>(y) * surface->pitch) +
           drawn.x;
  };
  // Rows of RGBA texels copied one to one are used as they are.
  if (layout.bytes == 4 && layout.r == 0 && source.w == area.w) {
    const std::size_t first = static_cast<std::size_t>(source.x + drawn.x - area.x) * 4;
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y)
      CopyRow(surfaceRow(y), texelRow(y) + first, drawn.w, tintBytes.r, tintBytes.g, tintBytes.b, tintBytes.a);
    return;
  }
  thread_local std::vector<int> columns;
  columns.resize(static_cast<std::size_t>(drawn.w));
  for (int i = 0; i < drawn.w; ++i) columns[i] = source.x + across(drawn.x - area.x + i);
  // Consecutive surface rows showing the same texel row reuse what was worked out for it.
  const uint8_t* preparedFor = nullptr;
  if (area.w >= 2 * source.w) {
    EnlargedRow painter(columns, layout, tintBytes);
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
      const uint8_t* src = texelRow(y);
      if (src != preparedFor) painter.Prepare(src);
      preparedFor = src;
      painter.Paint(surfaceRow(y));
    }
    return;
  }
  thread_local std::vector<uint8_t> gathered;
  gathered.resize(static_cast<std::size_t>(drawn.w) * 4);
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    const uint8_t* src = texelRow(y);
    if (src != preparedFor) GatherRow(gathered.data(), src, columns.data(), drawn.w, layout);
    preparedFor = src;
    CopyRow(surfaceRow(y), gathered.data(), drawn.w, tintBytes.r, tintBytes.g, tintBytes.b, tintBytes.a);
  }
}

}  // namespace velmora::SurfaceBlend
