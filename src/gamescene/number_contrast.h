#pragma once

#include <cstdint>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class GenerateNumberTexture;
class GridText;

// Gives every number the colour that reads best on its cell: dark on light
// greys, light on dark ones. A cell's look is its grey-layer pixel over the
// backdrop (the view camera's background), under the selected colour's
// tint for the selected colour's cells; with stripes instead, the number's
// band is plain and the stripes' ink lies above and below it, and the
// number reads against both. Numbers are recoloured once their
// placement is done and again whenever the grey layer changes (a new
// selection), never per frame.
class NumberContrast : public Component {
 public:
  Ref<GenerateNumberTexture> numbers;
  Ref<GridText> grid;
  Color backdrop = Color::White();
  // The tint over the selected colour's cells (see SelectedColorOverlay).
  Color selectedTint = Color::Clear();
  // The stripes' ink over the selected colour's cells (see SelectedColorOverlay).
  Color stripeInk = Color::Clear();
  Color dark{0.11f, 0.12f, 0.14f, 0.9f};
  Color light{1.0f, 1.0f, 1.0f, 0.95f};

  // The colour of the two that contrasts more with `background` (WCAG ratio).
  Color ReadableOn(const Color& background) const;
  // The one of the two whose worse contrast over the two grounds is higher.
  Color ReadableOnBoth(const Color& first, const Color& second) const;
  // How many times the numbers were recoloured.
  int recolourCount() const { return recolourCount_; }

 protected:
  void Update() override;

 private:
  void Recolour();

  int greyApplies_ = -1;
  int32_t selected_ = -2;
  bool stripes_ = false;
  std::size_t labelCount_ = 0;
  int recolourCount_ = 0;
};

// Relative luminance of a colour's sRGB channels.
float RelativeLuminance(const Color& color);
// Contrast ratio of two opaque colours, 1 … 21.
float ContrastRatio(const Color& a, const Color& b);

}  // namespace velmora
