#pragma once

#include <memory>

#include "library/image_data_holder.h"
#include "platform/scene/component.h"

namespace velmora {

class CataloguePack;

// Keeps the loaded catalogue alive beside the storage that refers to it.
class CatalogueAsset : public Component {
 public:
  std::unique_ptr<ImageDataHolder> holder;
  std::shared_ptr<const CataloguePack> pack;  // the asset's pictures; none when it could not be read
};

}  // namespace velmora
