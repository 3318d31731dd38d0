#include "storage/scene_hand_over.h"

#include "platform/core/log.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"

namespace velmora {

void TakeHandedOverPicture(TextureManager& puzzle) {
  const PersistentData* storage = PersistentData::Instance();
  if (storage == nullptr) return;
  if (RasterPtr picture = storage->GetMainTexture()) puzzle.texture = std::move(picture);
}

void RestoreHandedOverProgress(TextureManager& puzzle) {
  const PersistentData* storage = PersistentData::Instance();
  if (storage == nullptr || !storage->inProgress) return;
  if (!storage->imageData || !storage->imageData->completedData) {
    Log::Warning("The picture is marked as continued but its saved flags are missing; starting it afresh");
    return;
  }
  puzzle.RestoreFilledPixels(*storage->imageData->completedData);
}

}  // namespace velmora
