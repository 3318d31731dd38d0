#pragma once

#include "frame/toggle_button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velmora {

// A tab that shows its page while active: a white face with a bold black
// label when active; no face and a half-transparent normal label when not.
class CategoryButton : public ToggleButton {
 public:
  Ref<Image> image;
  Ref<Text> text;
  Ref<GameObject> objectToActivate;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace velmora
