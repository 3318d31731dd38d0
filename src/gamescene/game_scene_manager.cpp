#include "gamescene/game_scene_manager.h"

#include "frame/info_messages.h"
#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "gamescene/finish_screen.h"
#include "gamescene/player_notice.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/storage_errors.h"

namespace velmora {

void GameSceneManager::Start() {
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
}

bool GameSceneManager::SaveProgress() {
  // A picture that storage did not hand over (the scene's own) has no
  // progress file to write.
  PersistentData* storage = PersistentData::Instance();
  if (storage == nullptr || storage->textureSavePath.empty()) return true;
  try {
    storage->SaveActiveTexture();
    return true;
  } catch (const StorageError& e) {
    Log::Error(std::string("The progress could not be saved: ") + e.what());
    TellPlayer(InfoMessages::kProgressNotSaved);
    return false;
  }
}

void GameSceneManager::BackButton() {
  LoadingScreen* loading = LoadingScreen::Instance();
  if (loading) loading->Show(0.0f);
  if (!SaveProgress()) {
    if (loading) loading->Close();
    return;
  }
  engine().LoadScene(SceneNames::kMenu);
}

void GameSceneManager::OpenFinishScreen() {
  SaveProgress();
  GameObject* panel = finishScreen.get();
  if (panel == nullptr) return;
  TextureManager* model = TextureManager::Instance();
  FinishScreen* screen = panel->GetComponent<FinishScreen>();
  if (model && screen) {
    // The preview shows unfilled pixels in their own greys, without the
    // selected colour's highlight (saving takes it off as well).
    model->HighlightColor(-1);
    screen->ShowPreview(model->ConstructPreviewTexture());
    screen->PlayReplay(*model);
  }
  panel->SetActive(true);
}

void GameSceneManager::FinishGame() {
  if (PersistentData* storage = PersistentData::Instance())
    storage->textureSavePath = storage->COMPLETED_PATH + "/" + Random::Uuid4() + ".jpg";
  OpenFinishScreen();
}

}  // namespace velmora
