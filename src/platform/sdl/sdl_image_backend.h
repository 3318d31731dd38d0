#pragma once

#include "platform/core/image_backend.h"

namespace velmora {

// PNG and JPEG through SDL_image.
class SdlImageBackend final : public ImageBackend {
 public:
  bool Decode(std::span<const uint8_t> bytes, const std::function<void(const PixelRows&)>& use,
              std::string& error) const override;
  std::vector<uint8_t> EncodePng(const PixelRows& rows, PixelFormat format) const override;
};

}  // namespace velmora
