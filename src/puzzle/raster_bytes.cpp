#include "puzzle/raster_bytes.h"

#include <algorithm>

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
  return {0, 1, 2, 3};
}

PixelBytes Encode(PixelFormat format, const Color& color) {
  Raster one(1, 1, format);
  one.SetPixel(0, 0, color);
  PixelBytes out{};
  const auto bytes = one.RawBytes();
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

}  // namespace velmora::RasterBytes
