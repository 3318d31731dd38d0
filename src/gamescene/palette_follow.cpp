/*
 * Compares the puzzle's selection and button count with the last ones seen on each update, and a
 * difference opens a window of three frames. In each of them the selected colour's button is
 * looked up afresh and scrolled into view.
 */
#include "gamescene/palette_follow.h"

#include "gamescene/color_button_ui.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void PaletteFollow::Update() {
  const TextureManager* model = TextureManager::Instance();
  ScrollRect* view = scroll.get();
  if (!model || !view) return;
  // The -2 that selected_ starts with differs from the -1 for no colour, so the first selection
  // counts as a change.
  if (model->activeColorIndex != selected_ || model->colorButtons.size() != buttons_) {
    selected_ = model->activeColorIndex;
    buttons_ = model->colorButtons.size();
    pending_ = kFramesToSettle;
  }
  if (pending_ <= 0) return;
  --pending_;
  for (const Ref<ColorButtonUI>& button : model->colorButtons) {
    const ColorButtonUI* live = button.get();
    if (!live || !live->colorData || live->colorData->index != selected_) continue;
    if (const RectTransform* rect = RectTransform::Of(live->gameObject())) {
      Canvas::UpdateCanvases(engine());
      view->ScrollToShow(*rect, margin);
    }
    return;
  }
}

}  // namespace velmora
