#pragma once

// Area-average resampling in linear light: every result pixel is the mean of
// the source area it covers (partly covered source pixels by their share), so
// thin details blend into their surroundings instead of vanishing or aliasing.

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

struct AlphaOptions {
  // false: alpha is ignored and every result pixel is opaque (photos).
  // true: colours are averaged premultiplied by alpha, and a result pixel is
  // opaque when its mean coverage reaches threshold, transparent otherwise.
  // A low threshold keeps thin outlines of a drawing closed.
  bool useAlpha = false;
  float threshold = 0.5f;
};

// image resampled to width x height (both at least 1).
PixelImage AreaDownscale(const PixelImage& image, int width, int height, AlphaOptions alpha = {});

}  // namespace velmora::pixelart
