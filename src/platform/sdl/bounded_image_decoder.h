#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/image_header.h"
#include "platform/core/raster.h"

namespace velmora {

// Decodes PNG or JPEG bytes row by row straight into an RGBA32 raster of
// width x height (at most the picture's own size; row y = 0 is the bottom
// row), point-sampling the rows and columns it keeps. A JPEG is decoded at
// the smallest DCT scale (1/8 ... 1) that still covers the target size. No
// full-size copy of the picture is ever held unless the target is the full
// size: the working memory beyond the raster stays within workingBytes, or
// the decoder refuses the picture. A CMYK or YCCK JPEG comes out in RGB; a
// JPEG or PNG whose data ends early is refused.
//
// Returns nullptr and says why in *error on failure; never throws.
RasterPtr DecodeImageInto(std::span<const uint8_t> bytes, const ImageHeader& header, int width, int height,
                          std::size_t workingBytes, std::string* error);

}  // namespace velmora
