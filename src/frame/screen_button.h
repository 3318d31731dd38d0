#pragma once

#include <memory>

#include "frame/toggle_button.h"
#include "platform/core/raster.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velmora {

// A button of the menu's screen switcher: shows its screen while active,
// with a bold black label and its active icon; a half-transparent normal
// label and the inactive icon otherwise.
class ScreenButton : public ToggleButton {
 public:
  Ref<Image> image;
  Ref<Text> text;
  Ref<GameObject> objectToActivate;
  std::shared_ptr<Raster> activeIcon;
  std::shared_ptr<Raster> inactiveIcon;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace velmora
