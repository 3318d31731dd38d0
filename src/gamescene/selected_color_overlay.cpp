/*
 * Marks the still unfilled cells of the active colour on a raster with one pixel per cell. Update
 * compares the model's active index with selected_ and calls Rebuild only when they differ;
 * Rebuild draws, uploads and then stores the index, which stops the redrawing until the next
 * change.
 */
#include "gamescene/selected_color_overlay.h"

#include "platform/ui/image.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void SelectedColorOverlay::Update() {
  const TextureManager* model = TextureManager::Instance();
  if (!model || model->numberMatrix.empty() || model->activeColorIndex == selected_) return;
  Rebuild(model->activeColorIndex);
}

void SelectedColorOverlay::Rebuild(int32_t selected) {
  const TextureManager& model = *TextureManager::Instance();
  const int width = static_cast<int>(model.numberMatrix.size());
  const int height = static_cast<int>(model.numberMatrix.front().size());
  if (!raster_ || raster_->width() != width || raster_->height() != height) {
    raster_ = Raster::Create(width, height, PixelFormat::RGBA32);
    if (Image* image = layer.get()) image->SetTexture(raster_);
  }
  raster_->Fill(Color::Clear());
  // A checker of two strengths reads as a mark, not as one more colour.
  const Color soft{tint.r, tint.g, tint.b, tint.a * kSoftShare};
  // Matrix numbers are one above the colour index, so a selected index of 2 marks the cells
  // holding 3.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (model.numberMatrix[x][y] == selected + 1 && !model.fillMatrix[x][y])
        raster_->SetPixel(x, y, (x + y) % 2 == 0 ? tint : soft);
  raster_->Apply();
  selected_ = selected;
}

}  // namespace velmora
