#pragma once

// The pipeline's own picture types: 8-bit RGBA rasters and palette pictures.
// Free of the engine so build tools and tests link the pipeline alone.

#include <cstdint>
#include <vector>

namespace velmora::pixelart {

struct Rgba8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

// width x height pixels, row after row from row 0, index y * width + x. The
// pipeline never assumes which way up row 0 is: the game passes its rasters'
// order (bottom row first), so results line up with them pixel for pixel.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;

  PixelImage() = default;
  PixelImage(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  Rgba8& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgba8& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool empty() const { return width < 1 || height < 1; }
};

// A picture as palette indices: every pixel is an index into palette, or
// kTransparent. Palette colours are opaque and pairwise different.
struct PalettePicture {
  static constexpr int32_t kTransparent = -1;

  int width = 0;
  int height = 0;
  std::vector<Rgba8> palette;
  std::vector<int32_t> indices;  // same order as PixelImage::pixels

  // The picture as RGBA: palette colours, transparent pixels (0, 0, 0, 0).
  PixelImage ToImage() const;
  // Pixels per palette entry.
  std::vector<int> Counts() const;
};

}  // namespace velmora::pixelart
