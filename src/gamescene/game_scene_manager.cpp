#include "gamescene/game_scene_manager.h"

#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "storage/persistent_data.h"
#include "storage/storage_errors.h"

namespace velmora {

void GameSceneManager::Start() {
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
}

void GameSceneManager::BackButton() {
  LoadingScreen* loading = LoadingScreen::Instance();
  if (loading) loading->Show(0.0f);
  // A picture that storage did not hand over (the scene's own) has no
  // progress file to write.
  if (PersistentData* storage = PersistentData::Instance(); storage && !storage->textureSavePath.empty()) {
    try {
      storage->SaveActiveTexture();
    } catch (const StorageError& e) {
      Log::Error(std::string("The progress could not be saved, staying in the picture: ") + e.what());
      if (loading) loading->Close();
      return;
    }
  }
  engine().LoadScene(SceneNames::kMenu);
}

}  // namespace velmora
