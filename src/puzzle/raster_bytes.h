#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/core/raster.h"

namespace velmora::RasterBytes {

// One pixel as stored: bytes-per-pixel of the format, unused bytes 0.
using PixelBytes = std::array<uint8_t, 4>;

// Byte positions of r, g, b and a within one pixel; a is -1 for formats
// without alpha (read as opaque).
struct ChannelOffsets {
  int r, g, b, a;
};

ChannelOffsets OffsetsOf(PixelFormat format);

// The bytes Raster::SetPixel stores for `color` in `format`. Whole-picture
// passes encode their few distinct colours once and then copy bytes.
PixelBytes Encode(PixelFormat format, const Color& color);

// The pixel at `pixel` as bytes r, g, b, a.
inline PixelBytes ReadRgba(const uint8_t* pixel, const ChannelOffsets& at) {
  return {pixel[at.r], pixel[at.g], pixel[at.b], at.a < 0 ? uint8_t{255} : pixel[at.a]};
}

// Copies every pixel of `from` as RGBA32 bytes into `to` (width * height * 4
// bytes), row y = 0 first: the same bytes GetPixel/SetPixel would give.
void CopyAsRgba32(const Raster& from, uint8_t* to);

// Writes encoded pixels into a raster without per-pixel conversion. The
// caller keeps x and y inside the raster.
class PixelWriter {
 public:
  explicit PixelWriter(Raster& raster)
      : data_(raster.MutableRawBytes().data()),
        width_(raster.width()),
        bpp_(BytesPerPixel(raster.format())) {}

  void Put(int x, int y, const PixelBytes& pixel) const {
    uint8_t* dst = data_ + (static_cast<std::size_t>(y) * width_ + x) * bpp_;
    if (bpp_ == 4)
      std::memcpy(dst, pixel.data(), 4);
    else
      std::memcpy(dst, pixel.data(), 3);
  }

 private:
  uint8_t* data_;
  int width_;
  int bpp_;
};

}  // namespace velmora::RasterBytes
