#pragma once

#include <cstdint>
#include <vector>

#include "frame/singleton.h"
#include "platform/core/event.h"
#include "platform/core/raster.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "puzzle/painting_record.h"
#include "puzzle/pixel_position.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_settings.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

class ColorButtonUI;
class GenerateNumberTexture;

// The game scene's side of the picture being coloured: it holds the Puzzle
// value (palette, number codes, filled flags, painting record) and shows it
// on the layers, keeps the selected colour, the input mode and the palette
// buttons, and turns each fill's outcome into ordered events; the scene
// connects them to its components (gamescene/puzzle_connections.h).
// The palette, grid and record fields are views into `puzzle`; painting,
// the view and storage read and write them directly.
class TextureManager : public SceneSingleton<TextureManager> {
 public:
  Puzzle puzzle;

  // --- the model ---
  RasterPtr texture;           // the source picture, W x H
  RasterPtr grayscaleTexture;  // W x H ARGB32: how unfilled pixels look
  RasterPtr coloredTexture;    // W x H ARGB32: clear except filled pixels
  float colorReduceFactor = PuzzleSettings::kColorReduceFactor;
  NumberGrid& numberMatrix = puzzle.numbers;     // [x][y] number codes
  FillGrid& fillMatrix = puzzle.filled;          // [x][y] true once painted right
  std::vector<ColorDataPtr>& colors = puzzle.colors;  // the palette; colors[i]->index == i
  std::vector<Ref<ColorButtonUI>> colorButtons;  // buttons of the unfinished entries
  int32_t activeColorIndex = -1;                 // -1 until a palette button activates
  Mode activeMode = Mode::None;
  PaintingRecord& paintingRecord = puzzle.record;  // every committed pixel, in painting order

  // --- scene references ---
  Ref<Image> grayscaleImage;           // shows grayscaleTexture
  Ref<Image> coloredImage;             // shows coloredTexture
  Ref<Image> blackAndWhiteTexImage;    // shows the source picture itself
  Prefab colorButtonTemplate;          // a palette button
  Ref<GameObject> colorButtonContent;  // the palette buttons' container
  Ref<GenerateNumberTexture> generateNumberTexture;  // builds the number labels

  // --- events, each raised in this order where it applies ---
  Event<> OnStarting;  // the scene starts, before the analysis: the picture may still change
  Event<> OnAnalysed;  // the palette, codes and layers are built
  // A fill finished palette entry `entry` at `cell`; `pictureFinished` when
  // it was the picture's last unfilled cell.
  Event<int32_t, PixelPosition, bool> OnColourFinished;
  Event<> OnPictureFinished;  // after OnColourFinished of the picture's last cell

  // --- analysis ---
  // Builds the palette, the number codes and both layers from `texture`.
  void ProcessTexture();
  Color ReduceColor(const Color& color) const;
  float ReduceValue(float value) const;
  // The colour of the pixel once it is filled. Clear outside the picture.
  Color GetTrueColorAtPixel(PixelPosition pixel) const;
  // The colour painting shows for a just-touched pixel: its own colour when
  // it is of the selected colour or already filled, its grey at alpha 0.1
  // otherwise. Clear outside the picture.
  Color GetColor(int32_t x, int32_t y) const;

  // --- palette ---
  // Creates one palette button per entry, in palette order, the first one
  // set to start active, and fills colorButtons.
  void DisplayColorsUI();

  // --- fill progress ---
  // Fills the pixel if it is unfilled and of the selected colour.
  void MarkColorAsFilled(PixelPosition pixel);
  // Fills the pixel if it is unfilled and paintable, whatever is selected.
  void MarkPixelAsFilled(PixelPosition pixel);
  // Greys the unfilled paintable pixels: the entry `index` opaque middle
  // grey, all others their own grey at half opacity (-1: none selected).
  void HighlightColor(int32_t index);
  // How the unfilled pixels of palette entry `index` look while no colour
  // is highlighted: the entry's own grey at half opacity.
  Color UnpaintedShade(int32_t index) const;
  // A new RGBA32 raster of the current state; the caller owns it.
  RasterPtr ConstructPreviewTexture() const;
  // Re-marks the saved filled flags of a continued picture ([x][y]) and
  // shows their true colours on the coloured layer. Flags outside the
  // picture are ignored with a warning. The restored pixels go into the
  // painting record in the order they are visited, unless `replay` (how
  // they were painted) is given: it then becomes the record.
  void RestoreFilledPixels(const FillMatrix& completedData, const PaintingRecord* replay = nullptr);
  // Cells painted in this scene so far, by every way of painting (a restore
  // of saved flags does not count): what is not yet saved shows as a change.
  uint64_t cellsPainted() const { return cellsPainted_; }

 protected:
  // The scene start sequence.
  void Start() override;

 private:
  void CreateFillMatrix();
  void FillPixel(int32_t entry, PixelPosition pixel);

  bool recording_ = true;  // off while a restore replays a saved record
  uint64_t cellsPainted_ = 0;
};

}  // namespace velmora
