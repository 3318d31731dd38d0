/*
 * Expands palette pictures to RGBA and tallies how often each entry is used.
 */
#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

PixelImage PalettePicture::ToImage() const {
  PixelImage image(width, height);
  // Pixels start as (0, 0, 0, 0), so transparent ones are skipped; the double bound tolerates an
  // index list of another length.
  for (std::size_t i = 0; i < indices.size() && i < image.pixels.size(); ++i) {
    if (indices[i] != kTransparent) image.pixels[i] = palette[static_cast<std::size_t>(indices[i])];
  }
  return image;
}

std::vector<int> PalettePicture::Counts() const {
  std::vector<int> counts(palette.size(), 0);
  for (const int32_t index : indices) {
    if (index != kTransparent) ++counts[static_cast<std::size_t>(index)];
  }
  return counts;
}

}  // namespace velmora::pixelart
