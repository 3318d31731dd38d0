// The palette half of the puzzle model: creating the palette buttons.

#include "gamescene/color_button_ui.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/instantiate.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void TextureManager::DisplayColorsUI() {
  colorButtons.clear();
  if (colors.empty()) return;
  GameObject* content = colorButtonContent.get();
  if (content == nullptr || !colorButtonTemplate) {
    Log::Error("TextureManager: no palette button template or container; the palette stays empty");
    return;
  }
  for (std::size_t i = 0; i < colors.size(); ++i) {
    GameObject* object = InstantiateUnder(colorButtonTemplate, *content);
    ColorButtonUI* button = object ? object->GetComponent<ColorButtonUI>() : nullptr;
    if (button == nullptr) {
      Log::Error("TextureManager: the palette button template makes no ColorButtonUI");
      if (object) engine().Destroy(object);
      return;
    }
    button->colorData = colors[i];
    // Before a restore: the entry's count is still all of its cells.
    button->totalCells = colors[i]->count;
    if (i == 0) button->activeOnStart = true;
    colorButtons.emplace_back(button);
  }
}

}  // namespace velmora
