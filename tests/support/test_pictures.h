#pragma once

#include "platform/core/raster.h"

namespace velmora::testing {

// 8 x 8: colour 1 is the three cells at the bottom left (row 0, columns
// 0 to 2), colour 2 the other 61.
RasterPtr ThreeCellsOfOneColour();

}  // namespace velmora::testing
