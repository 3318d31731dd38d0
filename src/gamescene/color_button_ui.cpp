#include "gamescene/color_button_ui.h"

#include <string>

#include "puzzle/texture_manager.h"

namespace velmora {

void ColorButtonUI::Start() {
  if (activeOnStart)
    OnActivate();
  else
    OnDeactivate();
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
}

void ColorButtonUI::OnDeactivate() {
  if (Image* background = backgroundImage.get()) background->SetColor(inactiveColor);
}

}  // namespace velmora
