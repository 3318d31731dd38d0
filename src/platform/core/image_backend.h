#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/image_header.h"
#include "platform/core/raster.h"

namespace velmora {

// Rows of pixels in memory, top row first: row t starts at pixels + t * pitch
// (a negative pitch walks a bottom-up buffer from its last row).
struct PixelRows {
  int width = 0;
  int height = 0;
  std::ptrdiff_t pitch = 0;
  const uint8_t* pixels = nullptr;
};

// The file formats a backend reads and writes for ImageCodec: the game sees
// only ImageCodec, a backend (SDL_image today) implements this.
class ImageBackend {
 public:
  virtual ~ImageBackend() = default;
  // Decodes PNG or JPEG bytes and calls use with RGBA32 rows, valid only
  // during the call. On failure returns false and says why in error.
  virtual bool Decode(std::span<const uint8_t> bytes, const std::function<void(const PixelRows&)>& use,
                      std::string& error) const = 0;
  // Decodes straight into an RGBA32 raster of width x height (at most the
  // size the header declares; row y = 0 at the bottom), point-sampled, using
  // at most workingBytes beyond the raster, or refuses with a reason. The
  // default decodes the whole picture through Decode and samples that, so it
  // holds the picture whole once; a backend that can decode in a smaller
  // scale or row by row does better.
  virtual RasterPtr DecodeScaled(std::span<const uint8_t> bytes, const ImageHeader& header, int width, int height,
                                 std::size_t workingBytes, std::string& error) const;
  // PNG bytes of rows in the given pixel format; empty on failure.
  virtual std::vector<uint8_t> EncodePng(const PixelRows& rows, PixelFormat format) const = 0;
};

namespace ImageCodec {
// Sets the process-wide backend (the app and the tests install one at start).
// Without one, decoding fails with a message and encoding gives no bytes.
void SetBackend(std::shared_ptr<const ImageBackend> backend);
}  // namespace ImageCodec

}  // namespace velmora
