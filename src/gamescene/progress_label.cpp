/*
 * Works out painted cells as all numbered cells minus the counts left in the palette.
 */
#include "gamescene/progress_label.h"

#include <string>

#include "gamescene/color_button_ui.h"
#include "platform/core/i18n/translation.h"
#include "platform/ui/text.h"
#include "puzzle/painted_count.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void ProgressLabel::Update() {
  const TextureManager* model = TextureManager::Instance();
  if (!model || model->numberMatrix.empty()) return;
  // The count is kept for good, so it waits until the number matrix is filled.
  if (total_ < 0) {
    // Once: every numbered cell of the picture.
    total_ = 0;
    for (const auto& column : model->numberMatrix)
      for (const int32_t code : column) total_ += code >= 1;
  }
  int64_t remaining = 0;
  for (const ColorDataPtr& entry : model->colors)
    if (entry) remaining += entry->count;
  // The bars come before the early return: one can move while the whole percentage stands still.
  for (const Ref<ColorButtonUI>& button : model->colorButtons)
    if (ColorButtonUI* live = button.get()) live->ShowProgress();
  // With 200 cells and 126 remaining, 74 are painted, which shows as 37.
  const int percent = PaintedPercent(total_ - remaining, total_);
  if (percent == percent_) return;
  percent_ = percent;
  if (Text* text = label.get()) text->SetText(PaintedPercentText(total_ - remaining, total_));
}

}  // namespace velmora
