/*
 * Converts pixels between the raster's storage formats as raw bytes, with shortcuts for layouts
 * that need no work per channel.
 */
#include "puzzle/raster_bytes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace velmora::RasterBytes {

ChannelOffsets OffsetsOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGB24:
      return {0, 1, 2, -1};
    case PixelFormat::RGBA32:
      return {0, 1, 2, 3};
    case PixelFormat::ARGB32:
      return {1, 2, 3, 0};
  }
  // Reached only by a value outside the enumerators, which is then read as RGBA32.
  return {0, 1, 2, 3};
}

PixelBytes Encode(PixelFormat format, const Color& color) {
  // Going through a one-pixel raster gives the same rounding as SetPixel; for RGB24 the fourth
  // byte stays 0.
  Raster one(1, 1, format);
  one.SetPixel(0, 0, color);
  PixelBytes out{};
  const auto bytes = one.RawBytes();
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

void CopyAsRgba32(const Raster& from, uint8_t* to) {
  const auto bytes = from.RawBytes();
  const std::size_t pixels = static_cast<std::size_t>(from.width()) * from.height();
  if (from.format() == PixelFormat::RGBA32) {
    std::memcpy(to, bytes.data(), pixels * 4);
    return;
  }
  if constexpr (std::endian::native == std::endian::little) {
    if (from.format() == PixelFormat::ARGB32) {
      // Bytes a, r, g, b read as a little-endian word and rotated by one
      // byte are r, g, b, a.
      for (std::size_t i = 0; i < pixels; ++i) {
        uint32_t word;
        std::memcpy(&word, bytes.data() + 4 * i, 4);
        // For a=11, r=22, g=33, b=44 in hex the word is 44332211; rotated it is 11443322, stored
        // as 22, 33, 44, 11.
        word = std::rotr(word, 8);
        std::memcpy(to + 4 * i, &word, 4);
      }
      return;
    }
  }
  const ChannelOffsets at = OffsetsOf(from.format());
  const int bpp = BytesPerPixel(from.format());
  for (std::size_t i = 0; i < pixels; ++i) {
    const PixelBytes rgba = ReadRgba(bytes.data() + bpp * i, at);
    std::memcpy(to + 4 * i, rgba.data(), 4);
  }
}

}  // namespace velmora::RasterBytes
