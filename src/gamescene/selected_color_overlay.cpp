/*
 * Draws a transparent raster with marks on the selected colour's unfilled cells. Update rebuilds
 * it when the selection or the kind of mark differs from the last build. The tint needs one texel
 * per cell, the stripes a square block of them.
 */
#include "gamescene/selected_color_overlay.h"

#include "platform/ui/image.h"
#include "puzzle/texture_manager.h"
#include "storage/game_settings.h"

namespace velmora {

void SelectedColorOverlay::Update() {
  const TextureManager* model = TextureManager::Instance();
  if (!model || model->numberMatrix.empty()) return;
  const bool stripes = GameSettings::Current().stripes;
  if (model->activeColorIndex == selected_ && stripes == stripes_) return;
  Rebuild(model->activeColorIndex, stripes);
}

// Rows 0, 1, 6 and 7 can carry ink, rows 2 to 5 stay plain. In row 0, texels 0 and 1 are inked, 2
// and 3 are not. The pattern repeats every 4 texels, which divides the 8 of a cell, so the
// diagonals meet at cell borders.
bool SelectedColorOverlay::Inked(int i, int j) {
  const bool striped = j < kStripedRows || j >= kStripeTexels - kStripedRows;
  return striped && (i + j) % 4 < 2;
}

void SelectedColorOverlay::Rebuild(int32_t selected, bool stripes) {
  const TextureManager& model = *TextureManager::Instance();
  const int width = static_cast<int>(model.numberMatrix.size());
  const int height = static_cast<int>(model.numberMatrix.height());
  const int texels = stripes ? kStripeTexels : 1;
  // A 50 x 40 picture needs 50 x 40 texels for the tint and 400 x 320 for stripes, so switching
  // the mark makes a new raster, while a new selection reuses the old one.
  if (!raster_ || raster_->width() != width * texels || raster_->height() != height * texels) {
    raster_ = Raster::Create(width * texels, height * texels, PixelFormat::RGBA32);
    raster_->SetFilterMode(FilterMode::Point);
    if (Image* image = layer.get()) image->SetTexture(raster_);
  }
  // The loop writes marked cells only, so the previous selection's marks must be wiped here.
  raster_->Fill(Color::Clear());
  // A checker of two strengths reads as a mark, not as one more colour;
  // stripes run on across neighbouring cells, so a patch reads as one.
  const Color soft{tint.r, tint.g, tint.b, tint.a * kSoftShare};
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      // Cell codes are one above the palette index: entry 0 is code 1.
      if (model.numberMatrix[x][y] != selected + 1 || model.fillMatrix[x][y]) continue;
      if (!stripes) {
        raster_->SetPixel(x, y, (x + y) % 2 == 0 ? tint : soft);
        continue;
      }
      for (int i = 0; i < texels; ++i)
        for (int j = 0; j < texels; ++j)
          if (Inked(i, j)) raster_->SetPixel(x * texels + i, y * texels + j, stripeInk);
    }
  raster_->Apply();
  selected_ = selected;
  stripes_ = stripes;
}

}  // namespace velmora
