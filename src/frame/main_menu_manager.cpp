#include "frame/main_menu_manager.h"

#include "frame/back_key.h"
#include "frame/loading_screen.h"
#include "library/import_popup.h"
#include "platform/scene/engine.h"

namespace velmora {

void MainMenuManager::Start() {
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->canClose = true;
}

void MainMenuManager::Update() {
  // Back closes the popup on top, else takes the page's own step back (the
  // search left); with neither it ends the app.
  if (!BackKey::Pressed(engine()) || BackKey::HideTopPopup(engine())) return;
  if (backStep && backStep()) return;
  ExitApp();
}

void MainMenuManager::OpenImportPopup() {
  if (ImportPopup* popup = ImportPopup::Instance()) popup->ShowPopup();
}

void MainMenuManager::ExitApp() {
  if (canEndApp) engine().Quit();
}

}  // namespace velmora
