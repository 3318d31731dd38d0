#include "gamescene/color_button_ui.h"

#include <algorithm>
#include <string>

#include "platform/ui/rect_transform.h"

#include "gamescene/palette_leave_effect.h"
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

void ColorButtonUI::ShowProgress() {
  if (!colorData || colorData->count == shownCount_) return;
  shownCount_ = colorData->count;
  if (Image* bar = progressBar.get(); bar && totalCells > 0)
    bar->SetFillAmount(static_cast<float>(totalCells - shownCount_) / static_cast<float>(totalCells));
  if (Text* left = cellsLeft.get()) {
    left->SetText(std::to_string(shownCount_));
    // Rec. 601 luma of the swatch: dark text on light colours.
    const Color& c = colorData->color;
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    left->SetColor(luma > 0.55f ? Color{0.1f, 0.1f, 0.12f, 1.0f} : Color::White());
  }
}

void ColorButtonUI::OnDestroy() {
  if (!started() || !colorData || colorData->count != 0) return;
  PaletteLeaveEffect* effect = PaletteLeaveEffect::Instance();
  if (Image* swatch = image.get(); effect && swatch) effect->Leaving(swatch->rectTransform().ScreenRect(nullptr), swatch->color());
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
