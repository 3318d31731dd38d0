#pragma once

#include "platform/scene/component.h"
#include "platform/scene/task.h"

namespace velmora {

class Text;

// Once the menu is up: the milestones reached since the last were told
// show for a few seconds in a banner that lets every tap through; a
// damaged milestones file, set aside, is told once in the info box.
class MilestoneNews : public Component {
 public:
  Ref<GameObject> banner;  // set in the scene: hidden until there is news
  Ref<Text> bannerText;    // set in the scene

  static constexpr float kBannerSeconds = 4.5f;

 protected:
  void Start() override;

 private:
  Task TellNews();
};

}  // namespace velmora
