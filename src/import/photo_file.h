#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/core/image_codec.h"
#include "platform/core/raster.h"

namespace velmora {

// The orientation code a JPEG's EXIF data stores (1 to 8), or 1 when there
// is none or the bytes are no JPEG with EXIF data.
int ExifOrientation(std::span<const uint8_t> bytes);

// The size of a photo as it stands upright, before any fitting.
struct PhotoSize {
  int width = 0;
  int height = 0;
};

// Reads a photo file and decodes it upright: fitted into maxSize x maxSize
// (0: any size), turned by its EXIF orientation. nullptr with *error set
// when the file cannot be read or is no picture the decoder reads, and
// *refusal (when given) says why. With `fullSize`, also says how large the
// photo is before it was fitted.
RasterPtr DecodePhoto(const std::filesystem::path& path, int maxSize, std::string* error,
                      PhotoSize* fullSize = nullptr, ImageCodec::Refusal* refusal = nullptr);

// What the player is told when a photo was refused, in their words.
std::string RefusedPhotoMessage(const ImageCodec::Refusal& refusal);

}  // namespace velmora
