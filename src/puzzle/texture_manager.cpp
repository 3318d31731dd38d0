/*
 * Joins the Puzzle value to the raster layers and the scene's events. Start sizes the fill flags
 * from the picture, then analyses it into the palette, the number codes and the grey layer. Fills
 * go through FillPixel, where Puzzle decides the outcome and only the finishing ones raise events.
 * RestoreFilledPixels sends saved flags down the same path, so it needs the codes ProcessTexture
 * builds; unlike FillPixel, it also writes the coloured layer.
 */
#include "puzzle/texture_manager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "puzzle/color_reduction.h"
#include "puzzle/picture_analysis.h"
#include "puzzle/raster_bytes.h"

namespace velmora {
namespace {

RasterPtr CreateLayer(int width, int height) {
  RasterPtr layer = Raster::Create(width, height, PixelFormat::ARGB32);
  // Point filtering keeps each picture pixel a hard-edged square when the layer is scaled up,
  // instead of blending it with its neighbours.
  layer->SetFilterMode(FilterMode::Point);
  return layer;
}

}  // namespace

void TextureManager::Start() {
  // The scene start sequence: the scene may hand over the picture to play
  // before the analysis, and builds its labels and palette (and restores a
  // continued picture) after it.
  OnStarting.Raise();
  // The flags take their size from the picture, so they are built only after the OnStarting
  // handlers have had their chance to replace it.
  CreateFillMatrix();
  ProcessTexture();
  OnAnalysed.Raise();
}

void TextureManager::CreateFillMatrix() {
  const int width = texture ? texture->width() : 0;
  const int height = texture ? texture->height() : 0;
  fillMatrix.assign(static_cast<std::size_t>(width), static_cast<std::size_t>(height), false);
  paintingRecord.Clear();
}

void TextureManager::ProcessTexture() {
  if (!texture) {
    Log::Error("TextureManager: there is no picture to analyse");
    // An empty raster stands in, so the rest runs without null checks and gives 0 x 0 layers, the
    // size CreateFillMatrix used for a missing picture.
    texture = Raster::Create(0, 0);
  }
  const int width = texture->width();
  const int height = texture->height();
  if (blackAndWhiteTexImage) blackAndWhiteTexImage->SetTexture(texture);

  if (coloredTexture) coloredTexture->Release();
  // A new raster holds zero bytes: every pixel of the coloured layer is clear.
  coloredTexture = CreateLayer(width, height);
  coloredTexture->Apply();
  if (coloredImage) coloredImage->SetTexture(coloredTexture);

  if (grayscaleTexture) grayscaleTexture->Release();
  grayscaleTexture = CreateLayer(width, height);
  PictureAnalysis analysis = AnalyzePicture(*texture, colorReduceFactor, grayscaleTexture.get());
  // colors and numberMatrix are references into `puzzle`, so these moves replace the puzzle's own
  // palette and codes.
  colors = std::move(analysis.colors);
  numberMatrix = std::move(analysis.numberMatrix);
  grayscaleTexture->Apply();
  if (grayscaleImage) grayscaleImage->SetTexture(grayscaleTexture);
}

Color TextureManager::ReduceColor(const Color& color) const {
  return ColorReduction::ReduceColor(color, colorReduceFactor);
}

float TextureManager::ReduceValue(float value) const {
  return ColorReduction::ReduceValue(value, colorReduceFactor);
}

Color TextureManager::GetTrueColorAtPixel(PixelPosition p) const { return puzzle.TrueColor(p); }

Color TextureManager::GetColor(int32_t x, int32_t y) const {
  const PixelPosition p{x, y};
  const Color trueColor = puzzle.TrueColor(p);
  // The grids are indexed without a bounds check below, so positions outside the picture must
  // leave here.
  if (!puzzle.Contains(p)) return trueColor;
  const int32_t k = numberMatrix[x][y];
  // Codes count from 1 and palette entries from 0: code 3 is colors[2]. A code without a palette
  // entry, such as 0, shows the pixel's own colour.
  if (k < 1 || static_cast<std::size_t>(k - 1) >= colors.size()) return trueColor;
  if (k - 1 == activeColorIndex || fillMatrix[x][y]) return trueColor;
  const float m = ColorReduction::GreyLevel(trueColor);
  return {m, m, m, 0.1f};
}

void TextureManager::MarkColorAsFilled(PixelPosition p) { FillPixel(activeColorIndex, p); }

void TextureManager::MarkPixelAsFilled(PixelPosition p) { FillPixel(puzzle.EntryAt(p), p); }

void TextureManager::FillPixel(int32_t entry, PixelPosition p) {
  // Every way of painting ends here, so this is the one place that records.
  const FillOutcome outcome = puzzle.Fill(p, entry, engine().time().frameCount, recording_);
  // Nothing was filled, so neither the count nor any event may follow.
  if (outcome == FillOutcome::Nothing) return;
  if (recording_) ++cellsPainted_;
  if (outcome == FillOutcome::Filled) return;
  const bool pictureFinished = outcome == FillOutcome::PictureFinished;
  // The last cell of a picture also finishes its colour, so it raises both events, the colour's
  // first.
  OnColourFinished.Raise(entry, p, pictureFinished);
  if (pictureFinished) OnPictureFinished.Raise();
}

void TextureManager::HighlightColor(int32_t index) {
  if (!grayscaleTexture) return;
  puzzle.WriteHighlight(*grayscaleTexture, index);
  grayscaleTexture->Apply();
}

Color TextureManager::UnpaintedShade(int32_t index) const { return puzzle.UnpaintedShade(index); }

RasterPtr TextureManager::ConstructPreviewTexture() const {
  const int width = texture ? texture->width() : 0;
  const int height = texture ? texture->height() : 0;
  return puzzle.Preview(width, height, grayscaleTexture.get());
}

void TextureManager::RestoreFilledPixels(const FillMatrix& completedData, const PaintingRecord* replay) {
  // The record is in place before the last restored pixel can open the
  // finish screen.
  if (replay) paintingRecord = *replay;
  recording_ = replay == nullptr;
  const std::size_t width = numberMatrix.size();
  const std::size_t height = width > 0 ? numberMatrix[0].size() : 0;
  const bool sameSize =
      completedData.size() == width &&
      std::all_of(completedData.begin(), completedData.end(),
                  [height](const std::vector<bool>& column) { return column.size() == height; });
  // A mismatch only warns. The loops below run over the saved data's own size, so the calls in
  // them must cope with positions outside the picture.
  if (!sameSize)
    Log::Warning("Saved fill flags do not match the " + std::to_string(width) + "x" +
                 std::to_string(height) + " picture; flags outside it are ignored");

  for (std::size_t x = 0; x < completedData.size(); ++x) {
    for (std::size_t y = 0; y < completedData[x].size(); ++y) {
      if (!completedData[x][y]) continue;
      const PixelPosition p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
      // This can raise the finish events in the middle of the loop, before this cell's colour is
      // set and before the layer is applied.
      MarkPixelAsFilled(p);
      if (coloredTexture) coloredTexture->SetPixel(p.x, p.y, GetTrueColorAtPixel(p));
    }
  }
  recording_ = true;
  if (coloredTexture) coloredTexture->Apply();
}

}  // namespace velmora
