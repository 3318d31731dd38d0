#include "gamescene/game_scene_manager.h"

#include "frame/info_messages.h"
#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "gamescene/finish_now_popup.h"
#include "gamescene/finish_screen.h"
#include "gamescene/player_notice.h"
#include "library/finish_record.h"
#include "painting/game_manager.h"
#include "platform/ui/text.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/storage_errors.h"

namespace velmora {

void GameSceneManager::Start() {
  if (const PersistentData* storage = PersistentData::Instance()) openedPath_ = storage->textureSavePath;
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
  // A finished work opened to be watched again: its reveal and card, unless
  // its restore (every cell painted) opened them already.
  PersistentData* storage = PersistentData::Instance();
  if (storage && storage->openFinished) {
    storage->openFinished = false;
    watching_ = true;
    const GameObject* panel = finishScreen.get();
    if (panel && !panel->activeInHierarchy()) OpenFinishScreen();
  }
}

void GameSceneManager::Update() {
  if (!importKept_) {
    importKept_ = true;
    KeepNewImport();
  }
  const TextureManager* model = TextureManager::Instance();
  if (model == nullptr || model->cellsPainted() == savedCells_) {
    autosaveDue_.reset();
    return;
  }
  const double now = engine().time().time;
  if (!autosaveDue_) autosaveDue_ = now + kAutosaveDelay;
  if (now >= *autosaveDue_) {
    SavePaintedCells();
  } else {
    engine().WakeIn(*autosaveDue_ - now);  // a window asleep between taps wakes for it
  }
}

void GameSceneManager::OnAppSuspend() { SavePaintedCells(); }

void GameSceneManager::SavePaintedCells() {
  TextureManager* model = TextureManager::Instance();
  if (model == nullptr || model->cellsPainted() == savedCells_) return;
  autosaveDue_.reset();
  PersistentData* storage = PersistentData::Instance();
  if (storage == nullptr || storage->textureSavePath.empty()) {
    savedCells_ = model->cellsPainted();
    return;
  }
  try {
    storage->SaveActiveTexture();
    savedCells_ = model->cellsPainted();
    autosaveFailed_ = false;
  } catch (const StorageError& e) {
    Log::Error(std::string("The progress could not be saved: ") + e.what());
    if (!autosaveFailed_) TellPlayer(InfoMessages::kProgressNotSaved);
    autosaveFailed_ = true;
    // Tried again a delay later, not every frame.
    autosaveDue_ = engine().time().time + kAutosaveDelay;
  }
  model->HighlightColor(model->activeColorIndex);
}

bool GameSceneManager::SaveProgress() {
  // A picture that storage did not hand over (the scene's own) has no
  // progress file to write.
  PersistentData* storage = PersistentData::Instance();
  if (storage == nullptr || storage->textureSavePath.empty()) return true;
  if (NothingToKeep()) return true;
  try {
    storage->SaveActiveTexture();
    if (const TextureManager* model = TextureManager::Instance()) savedCells_ = model->cellsPainted();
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
  RecordFinishedPicture();  // streak and milestones, told in the menu
  GameObject* panel = finishScreen.get();
  if (panel == nullptr) return;
  TextureManager* model = TextureManager::Instance();
  FinishScreen* screen = panel->GetComponent<FinishScreen>();
  if (model && screen) {
    // The preview shows unfilled pixels in their own greys, without the
    // selected colour's highlight (saving takes it off as well).
    model->HighlightColor(-1);
    screen->ShowPreview(model->ConstructPreviewTexture());
    if (Text* title = screen->title.get()) title->SetText(FinishScreen::TitleFor(*model));
    // Finished by its last cell, or watched again: full screen first.
    const GameManager* game = GameManager::Instance();
    screen->PlayReplay(*model, watching_ || (game && game->isGameFinished));
  }
  panel->SetActive(true);
}

void GameSceneManager::KeepNewImport() {
  const PersistentData* storage = PersistentData::Instance();
  TextureManager* model = TextureManager::Instance();
  if (!storage || !model || storage->IMPORTED_PATH.empty()) return;
  const std::string& path = storage->textureSavePath;
  if (path.rfind(storage->IMPORTED_PATH + "/", 0) != 0 || Files::Exists(path)) return;
  if (SaveProgress()) model->HighlightColor(model->activeColorIndex);  // saving took the highlight off
}

bool GameSceneManager::NothingToKeep() const {
  const PersistentData* storage = PersistentData::Instance();
  const TextureManager* model = TextureManager::Instance();
  if (!storage || !model) return false;
  // Only catalogue pictures: an imported picture lives in its file alone.
  const std::string& path = storage->textureSavePath;
  if (storage->SAVED_PATH.empty() || path.rfind(storage->SAVED_PATH + "/", 0) != 0) return false;
  if (Files::Exists(path)) return false;
  for (const auto& column : model->fillMatrix)
    for (const bool filled : column)
      if (filled) return false;
  return true;
}

void GameSceneManager::FinishGame() {
  if (PersistentData* storage = PersistentData::Instance()) {
    if (finishedPath_.empty()) finishedPath_ = storage->COMPLETED_PATH + "/" + Random::Uuid4() + ".jpg";
    storage->textureSavePath = finishedPath_;
  }
  OpenFinishScreen();
}

void GameSceneManager::AskFinishNow() {
  if (FinishNowPopup* question = FinishNowPopup::Instance())
    question->ShowPopup();
  else
    FinishGame();
}

}  // namespace velmora
