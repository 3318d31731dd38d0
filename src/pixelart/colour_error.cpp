/*
 * Averages DeltaE2000 over the pixels at the same index in both images, after converting each to
 * Lab. Width and height must both match, or std::invalid_argument is thrown.
 */
#include "pixelart/colour_error.h"

#include <stdexcept>

#include "pixelart/colour_space.h"

namespace velmora::pixelart {

double MeanDeltaE2000(const PixelImage& reference, const PixelImage& picture) {
  if (reference.width != picture.width || reference.height != picture.height)
    throw std::invalid_argument("the colour error compares images of one size");
  double sum = 0.0;
  std::size_t counted = 0;
  for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
    const Rgba8 a = reference.pixels[i];
    const Rgba8 b = picture.pixels[i];
    // Alpha 0 in either image leaves the pair out; any other alpha counts in full.
    if (a.a == 0 || b.a == 0) continue;
    sum += DeltaE2000(SrgbBytesToLab(a.r, a.g, a.b), SrgbBytesToLab(b.r, b.g, b.b));
    ++counted;
  }
  return counted == 0 ? 0.0 : sum / static_cast<double>(counted);
}

}  // namespace velmora::pixelart
