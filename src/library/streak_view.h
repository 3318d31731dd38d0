#pragma once

#include "platform/scene/component.h"

namespace velmora {

class Text;

// The menu's streak: the number of days in a row with a finished picture,
// beside a flame; and, once the menu is up, a short message for each
// milestone reached since the last one was told (and, once, that a damaged
// milestones file was set aside).
class StreakView : public Component {
 public:
  Ref<Text> label;  // set in the scene: StreakLabel

 protected:
  void Start() override;
};

}  // namespace velmora
