#include "gamescene/cell_finder.h"

#include <algorithm>

#include "gamescene/cell_marks.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/palette_follow.h"
#include "painting/camera_controller.h"
#include "painting/fade_controller.h"
#include "platform/ui/camera.h"
#include "puzzle/texture_manager.h"

namespace velmora::CellFinder {

std::optional<PixelPosition> Nearest(const TextureManager& model, int entry, Vector2 around) {
  const int32_t code = entry + 1;
  std::optional<PixelPosition> best;
  float bestDistance = 0.0f;
  const auto& numbers = model.numberMatrix;
  const auto& filled = model.fillMatrix;
  // Grids of one size, as the puzzle keeps them; the common part otherwise.
  const std::size_t width = std::min(numbers.width(), filled.width());
  const std::size_t height = std::min(numbers.height(), filled.height());
  for (std::size_t x = 0; x < width; ++x) {
    const auto column = numbers[x];
    const auto done = filled[x];
    const float dx = static_cast<float>(x) + 0.5f - around.x;
    for (std::size_t y = 0; y < height; ++y) {
      if (column[y] != code || done[y]) continue;
      const float dy = static_cast<float>(y) + 0.5f - around.y;
      const float distance = dx * dx + dy * dy;
      if (!best || distance < bestDistance) {
        best = PixelPosition{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        bestDistance = distance;
      }
    }
  }
  return best;
}

bool FindNext() {
  const TextureManager* model = TextureManager::Instance();
  CameraController* view = CameraController::Instance();
  if (!model || !model->texture || !view || view->pictureSide <= 0.0f) return false;
  // With no colour selected (the next one is not picked by itself), Find
  // picks the first colour left.
  if (model->activeColorIndex < 0)
    for (const Ref<ColorButtonUI>& button : model->colorButtons)
      if (ColorButtonUI* live = button.get()) {
        PointerEventData click;
        live->OnPointerClick(click);
        break;
      }
  if (model->activeColorIndex < 0) return false;
  if (PaletteFollow* follow = PaletteFollow::Instance()) follow->ShowSelected();
  // The view centre as a cell position.
  const Vector2 corner = view->CellCentre(0, 0);
  const float cell = view->pictureSide / static_cast<float>(std::max(model->texture->width(), model->texture->height()));
  const Vector2 centre = view->ViewCentre();
  const Vector2 around{(centre.x - corner.x) / cell + 0.5f, (centre.y - corner.y) / cell + 0.5f};
  const std::optional<PixelPosition> found = Nearest(*model, model->activeColorIndex, around);
  if (!found) return false;
  // A view whose numbers read well stays at its zoom; a farther one comes
  // to the fingertip zoom.
  float size = view->selectedCamera ? view->selectedCamera->orthographicSize : view->MINSCALE;
  if (view->CellScreenPixels() < FadeController::kReadableCellPixels * 1.5f) size = view->MINSCALE;
  view->ZoomToPoint(size, view->CellCentre(found->x, found->y));
  if (CellMarks* marks = CellMarks::Instance()) marks->MarkFound(*found);
  return true;
}

}  // namespace velmora::CellFinder
