#pragma once

#include "platform/core/image_backend.h"

namespace velmora {

// PNG and JPEG through SDL_image; scaled decoding row by row through the
// libjpeg and libpng that SDL_image itself uses (bounded_image_decoder.h).
class SdlImageBackend final : public ImageBackend {
 public:
  bool Decode(std::span<const uint8_t> bytes, const std::function<void(const PixelRows&)>& use,
              std::string& error) const override;
  RasterPtr DecodeScaled(std::span<const uint8_t> bytes, const ImageHeader& header, int width, int height,
                         std::size_t workingBytes, std::string& error) const override;
  std::vector<uint8_t> EncodePng(const PixelRows& rows, PixelFormat format) const override;
};

}  // namespace velmora
