#pragma once

#include <string>

#include "frame/singleton.h"
#include "platform/scene/game_object.h"

namespace velmora {

// The game scene's way back to the menu and its finish screen.
class GameSceneManager : public SceneSingleton<GameSceneManager> {
 public:
  // The finish panel (with its FinishScreen), hidden until needed.
  Ref<GameObject> finishScreen;

  // Shows the loading overlay, saves the progress and goes back to the
  // menu. When the progress cannot be saved, the overlay closes again, the
  // player is told and stays in the scene, and nothing is lost.
  void BackButton();

  // Saves the progress, then shows the finish panel with a new preview of
  // the picture as it stands. A failed save is told to the player; the
  // panel opens all the same.
  void OpenFinishScreen();

  // Finishes now, whatever is coloured: from here on the picture is saved
  // as a new file in the completed pictures' folder (the same one for every
  // finish-now of this visit), then the finish panel opens.
  void FinishGame();
  // The finish-now control: asks first (FinishNowPopup); without the
  // question in the scene, finishes at once.
  void AskFinishNow();

 protected:
  // Closes the loading overlay that the scene left behind showed.
  void Start() override;

 private:
  // Writes the progress file. True when it is written or there is none to
  // write (a picture storage did not hand over); on failure logs, tells
  // the player and returns false.
  bool SaveProgress();
  // A catalogue picture opened and left without painting gets no file:
  // true when there is no file yet and no cell is painted.
  bool NothingToKeep() const;

  // The completed-pictures file of this visit's first finish-now.
  std::string finishedPath_;
  // The picture was opened to be watched again (My works, Finished).
  bool watching_ = false;
};

}  // namespace velmora
