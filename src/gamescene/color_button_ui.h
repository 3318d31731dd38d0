#pragma once

#include "frame/toggle_button.h"
#include "platform/core/color.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

// A palette button: stands for one palette entry, shows its colour and
// number, and selects the entry when it becomes the active button of the
// palette's radio group.
//
// Exactly one palette button shows as active: when the puzzle activates a
// button directly (the first remaining one after a colour is finished), the
// button joins the group as a click would, so the button active before is
// deactivated and a later click deactivates the new one; a button activated
// before its start step starts active.
class ColorButtonUI : public ToggleButton {
 public:
  // The group of every palette button. "Pallete" is spelt so on purpose:
  // authored names depend on this identifier.
  static constexpr const char* kGroupId = "ColorPalleteButton";

  // The palette entry, the same record as in the model's palette.
  ColorDataPtr colorData;
  Ref<Image> image;            // the swatch, tinted with the entry's colour
  Ref<Image> backgroundImage;  // tinted to show the active state
  Ref<Text> colorNumber;       // the entry's number
  Color activeColor = Color::White();
  Color inactiveColor = Color::White();
  // Fills as the entry's cells are painted (a horizontal fill). Optional.
  Ref<Image> progressBar;
  // Shows how many of the entry's cells are left, dark or light as the
  // swatch's colour needs. Optional.
  Ref<Text> cellsLeft;
  // All cells of the entry, painted or not; set when the button is made.
  int32_t totalCells = 0;

  // Selects this button's colour, marks its unfilled pixels on the grey
  // layer and shows the active background.
  void OnActivate() override;
  // Shows the inactive background; the selected colour stays.
  void OnDeactivate() override;
  // A tap picks the colour as the group does and puts an armed fill tool
  // down: the player wants to paint with that colour.
  void OnPointerClick(PointerEventData& event) override;
  // Shows the entry's count on the progress bar when it changed since the
  // last call (ProgressLabel calls it once a frame for every button).
  void ShowProgress();

 protected:
  // The toggle start, then the group ID, the swatch colour and the number.
  void Start() override;
  // A started button of a finished colour hands its swatch to the palette's
  // leave animation.
  void OnDestroy() override;

 private:
  // Makes this button the group's only listed one, deactivating the ones
  // listed before: what a click does before it activates.
  void JoinGroup();

  bool starting_ = false;
  int32_t shownCount_ = -1;
};

}  // namespace velmora
