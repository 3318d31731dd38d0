#include "puzzle/texture_manager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "gamescene/color_button_ui.h"
#include "gamescene/feedback.h"
#include "gamescene/generate_number_texture.h"
#include "gamescene/game_scene_manager.h"
#include "painting/draw_controller.h"
#include "painting/game_manager.h"
#include "platform/core/log.h"
#include "puzzle/color_reduction.h"
#include "puzzle/picture_analysis.h"
#include "puzzle/raster_bytes.h"
#include "storage/game_settings.h"
#include "storage/scene_hand_over.h"

namespace velmora {
namespace {

RasterPtr CreateLayer(int width, int height) {
  RasterPtr layer = Raster::Create(width, height, PixelFormat::ARGB32);
  layer->SetFilterMode(FilterMode::Point);
  return layer;
}

}  // namespace

void TextureManager::Start() {
  // The scene start sequence. Storage hands over the picture to play before
  // these steps; the number labels and palette buttons are built after the
  // analysis, and a continued picture's saved flags are restored last.
  TakeHandedOverPicture(*this);
  CreateFillMatrix();
  ProcessTexture();
  if (GenerateNumberTexture* labels = generateNumberTexture.get()) labels->Initialize();
  DisplayColorsUI();
  RestoreHandedOverProgress(*this);
}

void TextureManager::CreateFillMatrix() {
  const int width = texture ? texture->width() : 0;
  const int height = texture ? texture->height() : 0;
  fillMatrix.assign(static_cast<std::size_t>(width),
                    std::vector<bool>(static_cast<std::size_t>(height), false));
  paintingRecord.Clear();
}

void TextureManager::ProcessTexture() {
  if (!texture) {
    Log::Error("TextureManager: there is no picture to analyse");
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

bool TextureManager::Contains(PixelPosition p) const {
  return p.x >= 0 && p.y >= 0 && static_cast<std::size_t>(p.x) < numberMatrix.size() &&
         static_cast<std::size_t>(p.y) < numberMatrix[p.x].size() &&
         static_cast<std::size_t>(p.x) < fillMatrix.size() &&
         static_cast<std::size_t>(p.y) < fillMatrix[p.x].size();
}

Color TextureManager::GetTrueColorAtPixel(PixelPosition p) const {
  if (p.x < 0 || p.y < 0 || static_cast<std::size_t>(p.x) >= numberMatrix.size() ||
      static_cast<std::size_t>(p.y) >= numberMatrix[p.x].size())
    return Color::Clear();
  const int32_t k = numberMatrix[p.x][p.y];
  if (k == NumberCode::Transparent) return Color::Clear();
  if (k == NumberCode::Black) return Color::Black();
  if (k < 0) return Color::White();
  if (k >= 1 && static_cast<std::size_t>(k - 1) < colors.size()) return colors[k - 1]->color;
  return Color::Clear();
}

Color TextureManager::GetColor(int32_t x, int32_t y) const {
  const PixelPosition p{x, y};
  const Color trueColor = GetTrueColorAtPixel(p);
  if (!Contains(p)) return trueColor;
  const int32_t k = numberMatrix[x][y];
  if (k < 1 || static_cast<std::size_t>(k - 1) >= colors.size()) return trueColor;
  if (k - 1 == activeColorIndex || fillMatrix[x][y]) return trueColor;
  const float m = ColorReduction::GreyLevel(trueColor);
  return {m, m, m, 0.1f};
}

void TextureManager::MarkColorAsFilled(PixelPosition p) {
  if (!Contains(p) || fillMatrix[p.x][p.y]) return;
  const int32_t k = numberMatrix[p.x][p.y];
  if (k < 1) return;
  if (k - 1 != activeColorIndex) return;
  FillPixel(activeColorIndex, p);
}

void TextureManager::MarkPixelAsFilled(PixelPosition p) {
  if (!Contains(p)) return;
  const int32_t k = numberMatrix[p.x][p.y];
  if (k < 1) return;
  if (fillMatrix[p.x][p.y]) return;
  FillPixel(k - 1, p);
}

void TextureManager::FillPixel(int32_t entry, PixelPosition p) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= colors.size()) return;
  const ColorDataPtr& data = colors[entry];
  --data->count;
  fillMatrix[p.x][p.y] = true;
  // Every way of painting ends here, so this is the one place that records.
  if (recording_) {
    paintingRecord.Record(p, entry, engine().time().frameCount);
    ++cellsPainted_;
  }
  if (data->count > 0) return;
  FinishColor(data, p);
}

void TextureManager::FinishColor(const ColorDataPtr& entry, PixelPosition p) {
  // A button destroyed by anything else counts as gone.
  std::erase_if(colorButtons, [](const Ref<ColorButtonUI>& b) { return b == nullptr; });
  const auto it = std::find_if(colorButtons.begin(), colorButtons.end(),
                               [&](const Ref<ColorButtonUI>& b) { return b->colorData == entry; });
  if (it != colorButtons.end()) {
    ColorButtonUI* button = it->get();
    colorButtons.erase(it);
    button->engine().Destroy(&button->gameObject());
  }

  if (DrawController* draw = DrawController::Instance()) draw->ClearFillMatrix(p);

  if (!colorButtons.empty()) Feedback::ColourDone();
  if (colorButtons.empty()) {
    if (GameManager* game = GameManager::Instance()) game->isGameFinished = true;
    if (GameSceneManager* scene = GameSceneManager::Instance()) scene->OpenFinishScreen();
    return;
  }
  // The next colour is selected by itself unless the player turned that
  // off: then no colour is selected until one is picked.
  if (GameSettings::Current().autoNext) {
    colorButtons.front()->OnActivate();
  } else {
    activeColorIndex = -1;
    HighlightColor(-1);
  }
}

void TextureManager::HighlightColor(int32_t index) {
  if (!grayscaleTexture) return;
  using RasterBytes::PixelBytes;
  // What each palette entry's unfilled pixels become: its own grey at half
  // opacity, or opaque middle grey for the highlighted entry.
  const PixelFormat format = grayscaleTexture->format();
  std::vector<PixelBytes> shades(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i)
    shades[i] = RasterBytes::Encode(format, UnpaintedShade(static_cast<int32_t>(i)));
  if (index >= 0 && static_cast<std::size_t>(index) < shades.size())
    shades[index] = RasterBytes::Encode(format, Color(0.5f, 0.5f, 0.5f, 1.0f));

  const int width = std::min<int>(grayscaleTexture->width(),
                                  static_cast<int>(std::min(numberMatrix.size(), fillMatrix.size())));
  const int height = grayscaleTexture->height();
  const RasterBytes::PixelWriter out(*grayscaleTexture);
  for (int x = 0; x < width; ++x) {
    const auto& codes = numberMatrix[x];
    const auto& filled = fillMatrix[x];
    const int rows = std::min<int>(height, static_cast<int>(std::min(codes.size(), filled.size())));
    for (int y = 0; y < rows; ++y) {
      // Codes below 1 (special pixels) wrap to large entry numbers.
      const auto entry = static_cast<std::size_t>(static_cast<uint32_t>(codes[y]) - 1u);
      if (entry < shades.size() && !filled[y]) out.Put(x, y, shades[entry]);
    }
  }
  grayscaleTexture->Apply();
}

Color TextureManager::UnpaintedShade(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= colors.size()) return Color::Clear();
  const float m = ColorReduction::GreyLevel(colors[index]->color);
  return Color(m, m, m, 0.5f);
}

RasterPtr TextureManager::ConstructPreviewTexture() const {
  using RasterBytes::PixelBytes;
  const int width = texture ? texture->width() : 0;
  const int height = texture ? texture->height() : 0;
  RasterPtr preview = Raster::Create(width, height, PixelFormat::RGBA32);
  preview->SetFilterMode(FilterMode::Point);

  // Unfilled pixels show the grey layer: copy all of it in memory order
  // first (without a grey layer of the right size they stay clear) ...
  const Raster* grey = grayscaleTexture.get();
  if (grey && grey->width() == width && grey->height() == height)
    RasterBytes::CopyAsRgba32(*grey, preview->MutableRawBytes().data());

  // ... then the special pixels and the filled ones get their own colours.
  std::vector<PixelBytes> trueColors(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i)
    trueColors[i] = RasterBytes::Encode(PixelFormat::RGBA32, colors[i]->color);
  const PixelBytes clear = RasterBytes::Encode(PixelFormat::RGBA32, Color::Clear());
  const PixelBytes black = RasterBytes::Encode(PixelFormat::RGBA32, Color::Black());
  const PixelBytes white = RasterBytes::Encode(PixelFormat::RGBA32, Color::White());
  const RasterBytes::PixelWriter out(*preview);
  const int columns =
      std::min<int>(width, static_cast<int>(std::min(numberMatrix.size(), fillMatrix.size())));
  for (int x = 0; x < columns; ++x) {
    const auto& codes = numberMatrix[x];
    const auto& filled = fillMatrix[x];
    const int rows = std::min<int>(height, static_cast<int>(std::min(codes.size(), filled.size())));
    for (int y = 0; y < rows; ++y) {
      const int32_t k = codes[y];
      if (k == NumberCode::Transparent)
        out.Put(x, y, clear);
      else if (k == NumberCode::Black)
        out.Put(x, y, black);
      else if (k == NumberCode::White)
        out.Put(x, y, white);
      else if (filled[y])
        out.Put(x, y,
                k >= 1 && static_cast<std::size_t>(k - 1) < trueColors.size()
                    ? trueColors[k - 1]
                    : RasterBytes::Encode(PixelFormat::RGBA32, GetTrueColorAtPixel({x, y})));
    }
  }
  preview->Apply();
  return preview;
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
  if (!sameSize)
    Log::Warning("Saved fill flags do not match the " + std::to_string(width) + "x" +
                 std::to_string(height) + " picture; flags outside it are ignored");

  for (std::size_t x = 0; x < completedData.size(); ++x) {
    for (std::size_t y = 0; y < completedData[x].size(); ++y) {
      if (!completedData[x][y]) continue;
      const PixelPosition p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
      MarkPixelAsFilled(p);
      if (coloredTexture) coloredTexture->SetPixel(p.x, p.y, GetTrueColorAtPixel(p));
    }
  }
  recording_ = true;
  if (coloredTexture) coloredTexture->Apply();
}

}  // namespace velmora
