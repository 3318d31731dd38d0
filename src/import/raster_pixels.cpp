/*
 * Copies pixels between rasters and pixel images, keeping the row order both ways. RGBA32 data is
 * copied as one block of four bytes per pixel, and ToRaster builds on WriteToRaster.
 */
#include "import/raster_pixels.h"

#include <cstring>
#include <stdexcept>

namespace velmora {

pixelart::PixelImage ToPixelImage(const Raster& raster) {
  pixelart::PixelImage image(raster.width(), raster.height());
  if (raster.format() == PixelFormat::RGBA32) {
    std::memcpy(image.pixels.data(), raster.RawBytes().data(), image.pixels.size() * 4);
    return image;
  }
  // Other formats have another byte layout, so each pixel is read as a colour and rounded to bytes
  // by channel.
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
  WriteToRaster(image, *raster);
  return raster;
}

void WriteToRaster(const pixelart::PixelImage& image, Raster& raster) {
  if (raster.format() != PixelFormat::RGBA32) throw std::invalid_argument("WriteToRaster needs an RGBA32 raster");
  // Resizing comes before the byte pointer is taken, so the copy below fits the storage exactly.
  if (raster.width() != image.width || raster.height() != image.height) raster.Resize(image.width, image.height);
  std::memcpy(raster.MutableRawBytes().data(), image.pixels.data(), image.pixels.size() * 4);
  raster.Apply();
}

}  // namespace velmora
