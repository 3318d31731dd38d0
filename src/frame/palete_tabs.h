#pragma once

#include "frame/toggle_button.h"
#include "platform/core/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velmora {

// A tab of the game scene's palette pages. The active tab is drawn above
// its siblings (moved last one frame after activation) and switches any
// fill tool off; an inactive tab goes back to its place orderIndex.
// "Palete" is spelt so on purpose: authored scene names depend on it.
class PaleteTabs : public ToggleButton {
 public:
  Ref<Image> image;
  int orderIndex = 0;
  Color activeColor = Color::White();
  Color inactiveColor = Color::White();
  Ref<GameObject> objectToActivate;
  Ref<Text> textObj;
  Color activeTextColor = Color::Black();
  Color inactiveTextColor = Color::Black();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace velmora
