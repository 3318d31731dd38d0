#pragma once

#include <functional>

#include "frame/singleton.h"

namespace velmora {

// The menu scene's manager: lets the loading overlay of the scene that was
// left go away, ends the app on the back key (Escape), and serves the
// menu's import and exit buttons.
class MainMenuManager : public SceneSingleton<MainMenuManager> {
 public:
  // Shows the import popup (the choice of photo source).
  void OpenImportPopup();
  // Ends the app, with no question asked; nothing where it cannot end.
  void ExitApp();

  // False where the app cannot end itself (a page in the browser: closing
  // the tab is how one leaves); the back key then only closes popups.
  bool canEndApp = true;
  // Asked by the back key when no popup is open, before the app ends: true
  // when it undid something on the page (the library leaves its search).
  std::function<bool()> backStep;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace velmora
