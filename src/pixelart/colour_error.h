#pragma once

// How far a reduced picture strays from the photo it came from.

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

// Mean CIEDE2000 difference over the pixels opaque in both images (same
// size); 0 when there are none.
double MeanDeltaE2000(const PixelImage& reference, const PixelImage& picture);

}  // namespace velmora::pixelart
