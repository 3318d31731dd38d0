#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

// A palette button: stands for one palette entry, shows its colour and
// number, and selects the entry when it becomes the active button of the
// palette's radio group.
class ColorButtonUI : public Component {
 public:
  // The group of every palette button.
  static constexpr const char* kGroupId = "ColorPalleteButton";

  bool activeOnStart = false;

  // The palette entry, the same record as in the model's palette.
  ColorDataPtr colorData;
  Ref<Image> image;            // the swatch, tinted with the entry's colour
  Ref<Image> backgroundImage;  // tinted to show the active state
  Ref<Text> colorNumber;       // the entry's number
  Color activeColor = Color::White();
  Color inactiveColor = Color::White();

  // Selects this button's colour, marks its unfilled pixels on the grey
  // layer and shows the active background.
  virtual void OnActivate();
  // Shows the inactive background; the selected colour stays.
  virtual void OnDeactivate();

 protected:
  void Start() override;
};

}  // namespace velmora
