#include "library/image_data.h"

#include <exception>

#include "platform/core/log.h"

namespace velmora {

const RasterPtr& ImageData::Texture() {
  if (!texture && decodeTexture) {
    const std::function<RasterPtr()> decode = std::move(decodeTexture);
    decodeTexture = nullptr;
    try {
      texture = decode();
    } catch (const std::exception& e) {
      Log::Error(std::string("Cannot show the picture: ") + e.what());
    }
  }
  return texture;
}

}  // namespace velmora
