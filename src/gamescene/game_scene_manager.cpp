#include "gamescene/game_scene_manager.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "storage/persistent_data.h"
#include "storage/storage_errors.h"

namespace velmora {

void GameSceneManager::BackButton() {
  // A picture that storage did not hand over (the scene's own) has no
  // progress file to write.
  if (PersistentData* storage = PersistentData::Instance(); storage && !storage->textureSavePath.empty()) {
    try {
      storage->SaveActiveTexture();
    } catch (const StorageError& e) {
      Log::Error(std::string("The progress could not be saved, staying in the picture: ") + e.what());
      return;
    }
  }
  engine().LoadScene("MenuScene");
}

}  // namespace velmora
