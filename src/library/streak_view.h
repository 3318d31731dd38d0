#pragma once

#include "platform/scene/component.h"

namespace velmora {

class Text;

// The menu's streak: the number of days in a row with a finished picture,
// beside a flame, and what they are in the number's plural form.
class StreakView : public Component {
 public:
  Ref<Text> label;  // set in the scene: StreakLabel
  Ref<Text> note;   // set in the scene: StreakNote

 protected:
  void Start() override;
};

}  // namespace velmora
