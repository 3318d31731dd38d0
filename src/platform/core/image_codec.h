#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/image_header.h"
#include "platform/core/raster.h"

namespace velmora::ImageCodec {

// The most bytes a picture file may hold.
inline constexpr std::size_t kMaxFileBytes = std::size_t{96} << 20;
// The most memory a decode may use beyond the raster it makes.
inline constexpr std::size_t kWorkingBytes = std::size_t{128} << 20;

// Why a picture was not decoded, for a message in the player's words.
struct Refusal {
  enum class Reason {
    None,
    NotAPicture,         // not a PNG or JPEG, damaged or cut short, or no file
    FileTooLarge,        // more than kMaxFileBytes
    TooManyPixels,       // more pixels than may be opened
    TooLargeForItsKind,  // a JPEG held whole to decode (progressive, separate scans) past kWorkingBytes
    OutOfMemory,
  };
  Reason reason = Reason::None;
  int megapixelLimit = 0;  // TooManyPixels, TooLargeForItsKind: the most a picture of its kind may have
};

// Decodes PNG or JPEG bytes into an RGBA32 raster whose row y = 0 is the
// image's bottom row. An image larger than maxSize x maxSize is scaled down
// with point sampling to fit, keeping its aspect ratio; maxSize <= 0 means no
// limit. The size is read from the header first: a picture of more than
// maxPixels, or a JPEG whose whole coefficients would pass kWorkingBytes, is
// refused before anything is decoded. Returns nullptr and sets *error and
// *refusal (when given) on failure; running out of memory is such a failure.
RasterPtr Decode(std::span<const uint8_t> bytes, int maxSize, std::string* error,
                 uint64_t maxPixels = kMaxImagePixels, Refusal* refusal = nullptr);

// Reads the file (a regular file of at most kMaxFileBytes) and decodes it as
// Decode does.
RasterPtr DecodeFile(const std::filesystem::path& path, int maxSize, std::string* error,
                     uint64_t maxPixels = kMaxImagePixels, Refusal* refusal = nullptr);

// Encodes a raster of any pixel format as PNG; the PNG's top row is the
// raster's row y = H - 1. An empty (0-sized or released) raster gives no bytes.
std::vector<uint8_t> EncodePng(const Raster& raster);

}  // namespace velmora::ImageCodec
