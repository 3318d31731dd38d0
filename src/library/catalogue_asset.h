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

  // Renames what the player kept under the catalogue's old IDs
  // (MigrateCatalogueIds) once the storage on this object has its folders
  // and unlock list and the holder is set; once a run.
  void BringIdsUpToDate();

 protected:
  // The storage's creation step runs before this one, also when a scene
  // builder holds both back.
  void Awake() override { BringIdsUpToDate(); }

 private:
  bool idsUpToDate_ = false;
};

}  // namespace velmora
