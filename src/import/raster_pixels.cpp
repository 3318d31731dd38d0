#include "import/raster_pixels.h"

#include <cstring>

namespace velmora {

pixelart::PixelImage ToPixelImage(const Raster& raster) {
  pixelart::PixelImage image(raster.width(), raster.height());
  if (raster.format() == PixelFormat::RGBA32) {
    std::memcpy(image.pixels.data(), raster.RawBytes().data(), image.pixels.size() * 4);
    return image;
  }
  for (int y = 0; y < raster.height(); ++y) {
    for (int x = 0; x < raster.width(); ++x) {
      const Color c = raster.GetPixel(x, y);
      image.at(x, y) = {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
    }
  }
  return image;
}

RasterPtr ToRaster(const pixelart::PixelImage& image) {
  RasterPtr raster = Raster::Create(image.width, image.height, PixelFormat::RGBA32);
  raster->SetFilterMode(FilterMode::Point);
  std::memcpy(raster->MutableRawBytes().data(), image.pixels.data(), image.pixels.size() * 4);
  raster->Apply();
  return raster;
}

}  // namespace velmora
