#pragma once

#include "platform/scene/component.h"

namespace velmora {

class Text;

// The menu's streak: the number of days in a row with a finished picture,
// beside a flame.
class StreakView : public Component {
 public:
  Ref<Text> label;  // set in the scene: StreakLabel

 protected:
  void Start() override;
};

}  // namespace velmora
