/*
 * Keeps the palette's radio group and the model's active colour in step. OnActivate hands the
 * colour to the TextureManager and tints the background; when it is called directly, not by a
 * click, it also lists the button in the shared currentActives through JoinGroup. An activation
 * before the start step is noted in activeOnStart as well, leaving the listing for later.
 */
#include "gamescene/color_button_ui.h"

#include <algorithm>
#include <string>

#include "painting/draw_controller.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void ColorButtonUI::Start() {
  // OnActivate sees this flag when the base start calls it, and leaves the listing to that start.
  starting_ = true;
  ToggleButton::Start();
  starting_ = false;
  ID = kGroupId;
  if (colorData == nullptr) return;
  if (Image* swatch = image.get()) swatch->SetColor(colorData->color);
  if (Text* number = colorNumber.get()) number->SetText(std::to_string(colorData->index + 1));
}

void ColorButtonUI::OnActivate() {
  if (TextureManager* model = TextureManager::Instance(); model && colorData) {
    model->activeColorIndex = colorData->index;
    model->HighlightColor(colorData->index);
  }
  if (Image* background = backgroundImage.get()) background->SetColor(activeColor);

  // Activated from outside the group (a click lists the button first, the
  // start step lists it right after).
  if (starting_) return;
  if (!started()) {
    activeOnStart = true;
    return;
  }
  JoinGroup();
}

void ColorButtonUI::OnPointerClick(PointerEventData& event) {
  ToggleButton::OnPointerClick(event);
  if (DrawController* painting = DrawController::Instance(); painting && painting->armedTool() != FillTool::None)
    painting->ResetDrawAction();
}

void ColorButtonUI::OnDeactivate() {
  if (Image* background = backgroundImage.get()) background->SetColor(inactiveColor);
}

void ColorButtonUI::JoinGroup() {
  if (!currentActives) currentActives.emplace();
  std::vector<Entry>& list = *currentActives;
  if (std::any_of(list.begin(), list.end(), [this](const Entry& e) { return e.button() == this; })) return;
  // Unlist every other entry of the palette group, deactivating the live ones.
  std::vector<ColorButtonUI*> previous;
  // Buttons are only gathered here and told after the list is final, so OnDeactivate runs outside
  // the erase and finds this button already listed. An entry whose button is no ColorButtonUI is
  // dropped without a call.
  std::erase_if(list, [&](const Entry& e) {
    if (e.ID() != ID) return false;
    if (auto* button = dynamic_cast<ColorButtonUI*>(e.button())) previous.push_back(button);
    return true;
  });
  list.emplace_back(this);
  for (ColorButtonUI* button : previous) button->OnDeactivate();
}

}  // namespace velmora
