#pragma once

#include "frame/singleton.h"
#include "platform/scene/game_object.h"

namespace velmora {

// The game scene's way back to the menu and its finish screen. Only the
// opening of the finish panel is here so far; saving the progress, the
// preview and the rest of the class come with the game-scene work.
class GameSceneManager : public SceneSingleton<GameSceneManager> {
 public:
  // The finish panel, hidden until the picture is finished.
  Ref<GameObject> finishScreen;

  void OpenFinishScreen() {
    if (finishScreen != nullptr) finishScreen->SetActive(true);
  }
};

}  // namespace velmora
