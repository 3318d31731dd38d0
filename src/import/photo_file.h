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

// Photos reach the import editor with their short side at most this long,
// so the largest crop square keeps this many of the photo's pixels a side
// even in a panorama...
inline constexpr int kImportShortSide = 256;
// ...and with at most this many pixels in all (only a panorama of more
// than 64 : 1 gets a shorter short side).
inline constexpr int64_t kImportMaxPixels = 2048 * 2048;

// The long side a width x height photo is fitted into for the import
// editor (its own long side when it is small enough already).
int ImportFitSize(int width, int height);

// DecodePhoto fitted as the import editor takes photos (ImportFitSize): the
// gallery, the camera and `velmora convert` all read photos so.
RasterPtr DecodeImportPhoto(const std::filesystem::path& path, std::string* error, PhotoSize* fullSize = nullptr,
                            ImageCodec::Refusal* refusal = nullptr);

}  // namespace velmora
