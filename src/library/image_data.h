#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// A picture's status in the library. "Staus" is spelt so on purpose: authored
// names depend on this identifier.
enum class ImageStaus : int32_t {
  NEW = 0,          // no progress known; the button shows a grey preview
  IN_PROGRESS = 1,  // a progress file exists; opening offers to continue
};

// One picture of the catalogue or of the my-works page.
struct ImageData {
  std::string ID;  // catalogue identifier; empty for my-works items
  RasterPtr texture;
  bool locked = false;
  ImageStaus imageStaus = ImageStaus::NEW;
  std::string savePath;  // my-works items: the progress file they came from
  RasterPtr previewTexture;
  // Painted flags from the progress file, [x][y]; none until known.
  std::optional<std::vector<std::vector<bool>>> completedData;
};

using ImageDataPtr = std::shared_ptr<ImageData>;

// One named group of catalogue pictures; the ID order is the display order.
struct ImageDataCategory {
  std::string Name;
  std::vector<std::string> imageIDs;
};

}  // namespace velmora
