#pragma once

#include "frame/singleton.h"
#include "platform/scene/game_object.h"

namespace velmora {

// The game scene's way back to the menu and its finish screen.
class GameSceneManager : public SceneSingleton<GameSceneManager> {
 public:
  // The finish panel, hidden until the picture is finished.
  Ref<GameObject> finishScreen;

  // Shows the loading overlay, saves the progress and goes back to the
  // menu. When the progress cannot be saved, the overlay closes again, the
  // player stays in the scene and nothing is lost.
  void BackButton();

  // Shows the finish panel.
  void OpenFinishScreen() {
    if (finishScreen != nullptr) finishScreen->SetActive(true);
  }

 protected:
  // Closes the loading overlay that the scene left behind showed.
  void Start() override;
};

}  // namespace velmora
