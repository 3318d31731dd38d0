/*
 * Decodes the raster on first use and keeps it in texture; after a throw, decodeFailed blocks
 * further attempts.
 */
#include "library/image_data.h"

#include <exception>

#include "platform/core/log.h"

namespace velmora {

const RasterPtr& ImageData::Texture() {
  if (!texture && decodeTexture && !decodeFailed) {
    try {
      texture = decodeTexture();
    } catch (const std::exception& e) {
      decodeFailed = true;
      Log::Error(std::string("Cannot show the picture: ") + e.what());
    }
  }
  return texture;
}

}  // namespace velmora
