#include "frame/main_menu_manager.h"

#include "frame/loading_screen.h"
#include "library/import_popup.h"
#include "platform/scene/engine.h"

namespace velmora {

void MainMenuManager::Start() {
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->canClose = true;
}

void MainMenuManager::Update() {
  if (engine().input().GetKeyDown(Key::Escape)) ExitApp();
}

void MainMenuManager::OpenImportPopup() {
  if (ImportPopup* popup = ImportPopup::Instance()) popup->ShowPopup();
}

void MainMenuManager::ExitApp() { engine().Quit(); }

}  // namespace velmora
