#pragma once

#include "platform/core/raster.h"

namespace velmora {

// The picture the game scene shows when no picture was handed over: a
// 48 x 48 pixel-art cottage in a meadow under a sunny sky, about twenty
// colours in eighth steps (so the colour reduction keeps each one), black
// outlines and white clouds that are never painted.
RasterPtr MakeSamplePicture();

// The catalogue ID of that picture; its progress file is Saved/<ID>.jpg.
inline constexpr const char* kSamplePictureId = "sample-cottage";

}  // namespace velmora
