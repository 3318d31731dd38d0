/*
 * Recolours the number glyphs so that they read against what their cells show now. Update watches
 * the grey picture, the selected colour, the stripes setting and the label count, and calls
 * Recolour when one of them changed and placement has ended. Recolour works out each numbered
 * cell's visible colour by blending, picks dark or light by contrast ratio, and writes the choice
 * into the labels' vertex colours.
 */
#include "gamescene/number_contrast.h"

#include <algorithm>
#include <cmath>

#include "gamescene/generate_number_texture.h"
#include "gamescene/grid_text.h"
#include "platform/ui/text.h"
#include "puzzle/texture_manager.h"
#include "storage/game_settings.h"

namespace velmora {
namespace {

// Undoes the sRGB curve, since luminance is a weighted sum of linear light, not of stored channel
// values.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Treats the lower colour as opaque: white at alpha 0.25 over black gives a grey of 0.25.
Color Over(const Color& top, const Color& below) {
  const float a = top.a;
  return {top.r * a + below.r * (1.0f - a), top.g * a + below.g * (1.0f - a), top.b * a + below.b * (1.0f - a), 1.0f};
}

}  // namespace

float RelativeLuminance(const Color& color) {
  return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

// Argument order does not matter. The result runs from 1 for equal luminance to 21 for black
// against white, 1.05 / 0.05.
float ContrastRatio(const Color& a, const Color& b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Contrast is measured on the blended colours, but the colour returned is the unblended one with
// its own alpha. A tie goes to dark.
Color NumberContrast::ReadableOn(const Color& background) const {
  const Color onDark = Over(light, background);
  const Color onLight = Over(dark, background);
  return ContrastRatio(onLight, background) >= ContrastRatio(onDark, background) ? dark : light;
}

// Compares worst cases: if dark scores 9 and 2 and light scores 3 and 4, light wins with 3 against
// 2.
Color NumberContrast::ReadableOnBoth(const Color& first, const Color& second) const {
  const auto worst = [&](const Color& number) {
    return std::min(ContrastRatio(Over(number, first), first), ContrastRatio(Over(number, second), second));
  };
  return worst(dark) >= worst(light) ? dark : light;
}

void NumberContrast::Update() {
  const GenerateNumberTexture* builder = numbers.get();
  const TextureManager* model = TextureManager::Instance();
  if (!builder || !model || !model->grayscaleTexture || builder->labels.empty()) return;
  // Returning before the watched values are stored keeps a change pending until placement ends.
  if (const GridText* placer = grid.get(); placer && placer->placing()) return;
  const int applies = model->grayscaleTexture->applyCount();
  const bool stripes = GameSettings::Current().stripes;
  if (applies == greyApplies_ && model->activeColorIndex == selected_ && builder->labels.size() == labelCount_ &&
      stripes == stripes_)
    return;
  greyApplies_ = applies;
  stripes_ = stripes;
  selected_ = model->activeColorIndex;
  labelCount_ = builder->labels.size();
  Recolour();
}

void NumberContrast::Recolour() {
  const TextureManager& model = *TextureManager::Instance();
  const Raster& grey = *model.grayscaleTexture;
  const auto& labels = numbers->labels;
  for (std::size_t x = 0; x < labels.size() && x < model.numberMatrix.size(); ++x) {
    Text* label = labels[x].get();
    if (!label) continue;
    TextInfo& info = label->textInfo();
    if (info.meshInfo.empty()) continue;
    std::vector<Color>& colors = info.meshInfo[0].colors;
    const auto& codes = model.numberMatrix[x];
    // Word y is row y of the column, because ColumnText writes one word per code, placeholders
    // included.
    for (std::size_t y = 0; y < info.wordInfo.size() && y < codes.size(); ++y) {
      const int32_t code = codes[y];
      if (code < 1) continue;
      Color cell = Over(grey.GetPixel(static_cast<int>(x), static_cast<int>(y)), backdrop);
      const bool marked = code - 1 == model.activeColorIndex;
      // Stripes leave the number's band plain, with the stripes' ink just
      // above and below it: the number is to read against both.
      const Color chosen = !marked  ? ReadableOn(cell)
                           : stripes_ ? ReadableOnBoth(cell, Over(stripeInk, cell))
                                      : ReadableOn(Over(selectedTint, cell));
      const TextWordInfo& word = info.wordInfo[y];
      for (int c = word.firstCharacterIndex; c <= word.lastCharacterIndex; ++c) {
        // Each glyph has four vertices, so character 5 owns colours 20 to 23.
        const auto first = static_cast<std::size_t>(c) * 4;
        for (std::size_t k = first; k < first + 4 && k < colors.size(); ++k) colors[k] = chosen;
      }
    }
    label->UpdateVertexData();
  }
  ++recolourCount_;
}

}  // namespace velmora
