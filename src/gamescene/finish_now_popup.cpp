/*
 * Both answers hide the popup; Finish then hands over to GameSceneManager, if there is one.
 */
#include "gamescene/finish_now_popup.h"

#include "gamescene/game_scene_manager.h"

namespace velmora {

void FinishNowPopup::Finish() {
  HidePopup();
  if (GameSceneManager* manager = GameSceneManager::Instance()) manager->FinishGame();
}

void FinishNowPopup::KeepColouring() { HidePopup(); }

}  // namespace velmora
