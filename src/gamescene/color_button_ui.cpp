#include "gamescene/color_button_ui.h"

#include "puzzle/texture_manager.h"

namespace velmora {

void ColorButtonUI::OnActivate() {
  TextureManager* model = TextureManager::Instance();
  if (model == nullptr || colorData == nullptr) return;
  model->activeColorIndex = colorData->index;
  model->HighlightColor(colorData->index);
}

}  // namespace velmora
