#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/singleton.h"
#include "platform/scene/game_object.h"

namespace velmora {

// The game scene's way back to the menu and its finish screen.
class GameSceneManager : public SceneSingleton<GameSceneManager> {
 public:
  // Painted cells are written at most this many game seconds after the
  // first of them that is not yet on disk, while painting goes on; so a
  // stopped process or a discarded page loses at most the last five seconds.
  static constexpr double kAutosaveDelay = 4.0;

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

  // The progress file the picture was opened with (before any finish-now
  // gave it a new one): its name names the files handed out of the game.
  const std::string& openedPath() const { return openedPath_; }

 protected:
  // Closes the loading overlay that the scene left behind showed.
  void Start() override;
  // Writes the progress once the oldest unsaved painted cell is
  // kAutosaveDelay old.
  void Update() override;
  // The app may stop: what is painted is written now.
  void OnAppSuspend() override;

 private:
  // Writes the progress file. True when it is written or there is none to
  // write (a picture storage did not hand over); on failure logs, tells
  // the player and returns false.
  bool SaveProgress();
  // A photo just made into a puzzle is written to its file in the imported
  // pictures' folder at once: it is kept there (and listed under Imported)
  // whatever happens next, a finish-now (whose copy goes elsewhere) or the
  // app stopped before the first autosave.
  void KeepNewImport();
  // A catalogue picture opened and left without painting gets no file:
  // true when there is no file yet and no cell is painted.
  bool NothingToKeep() const;
  // The autosave: writes the progress when cells were painted since the
  // last write, and puts the colour's highlight back that saving takes off.
  // A failure is told once until a save succeeds again.
  void SavePaintedCells();

  uint64_t savedCells_ = 0;            // the model's painted-cell count at the last write
  std::optional<double> autosaveDue_;  // game time
  bool autosaveFailed_ = false;
  bool importKept_ = false;  // KeepNewImport ran (in the first frame)

  std::string openedPath_;
  // The completed-pictures file of this visit's first finish-now.
  std::string finishedPath_;
  // The picture was opened to be watched again (My works, Finished).
  bool watching_ = false;
};

}  // namespace velmora
