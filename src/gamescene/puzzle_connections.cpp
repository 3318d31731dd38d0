/*
 * Subscribes the scene's reactions to the puzzle's events. A finished colour first loses its
 * palette button, then the next selection is taken from the buttons that are left. The last colour
 * stops short of that, and the picture's own event opens the finish screen.
 */
#include "gamescene/puzzle_connections.h"

#include <algorithm>

#include "gamescene/color_button_ui.h"
#include "gamescene/feedback.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/generate_number_texture.h"
#include "painting/draw_controller.h"
#include "painting/game_manager.h"
#include "platform/scene/engine.h"
#include "puzzle/texture_manager.h"
#include "storage/game_settings.h"
#include "storage/scene_hand_over.h"

namespace velmora {
namespace {

// Null references are dropped first because the search reads colorData through each remaining one.
// The match is on the shared colour data, not on the position, since the list gets shorter as
// colours finish.
void RemoveButton(TextureManager& model, int32_t entry) {
  // A button destroyed by anything else counts as gone.
  std::erase_if(model.colorButtons, [](const Ref<ColorButtonUI>& b) { return b == nullptr; });
  const ColorDataPtr& data = model.colors[static_cast<std::size_t>(entry)];
  const auto it = std::find_if(model.colorButtons.begin(), model.colorButtons.end(),
                               [&](const Ref<ColorButtonUI>& b) { return b->colorData == data; });
  if (it == model.colorButtons.end()) return;
  ColorButtonUI* button = it->get();
  // The pointer is taken out before the erase invalidates the iterator. The entry leaves the list
  // at once, so SelectNextColour cannot pick the finished colour's button as the front one.
  model.colorButtons.erase(it);
  button->engine().Destroy(&button->gameObject());
}

void SelectNextColour(TextureManager& model) {
  // The next colour is selected by itself unless the player turned that
  // off: then no colour is selected until one is picked.
  if (GameSettings::Current().autoNext && !model.colorButtons.empty()) {
    model.colorButtons.front()->OnActivate();
  } else {
    // Both the index and the highlight are reset, also when no button is left.
    model.activeColorIndex = -1;
    model.HighlightColor(-1);
  }
}

}  // namespace

void ConnectPuzzleToScene(TextureManager& puzzle) {
  // The handlers keep this plain pointer, so the puzzle must stay at its address as long as its
  // events can fire.
  TextureManager* model = &puzzle;
  puzzle.OnStarting.Subscribe([model] { TakeHandedOverPicture(*model); });
  puzzle.OnAnalysed.Subscribe([model] {
    if (GenerateNumberTexture* labels = model->generateNumberTexture.get()) labels->Initialize();
    model->DisplayColorsUI();
    RestoreHandedOverProgress(*model);
  });
  puzzle.OnColourFinished.Subscribe([model](int32_t entry, PixelPosition cell, bool pictureFinished) {
    RemoveButton(*model, entry);
    // Runs before the check for a finished picture, so it happens for the last colour too.
    if (DrawController* draw = DrawController::Instance()) draw->ClearFillMatrix(cell);
    if (pictureFinished) return;
    Feedback::ColourDone();
    SelectNextColour(*model);
  });
  puzzle.OnPictureFinished.Subscribe([] {
    if (GameManager* game = GameManager::Instance()) game->isGameFinished = true;
    if (GameSceneManager* scene = GameSceneManager::Instance()) scene->OpenFinishScreen();
  });
}

}  // namespace velmora
