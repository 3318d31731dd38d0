#pragma once

#include "platform/core/clock.h"
#include "platform/scene/component.h"

namespace velmora {

// In the menu: when the clock's day changes while the menu is shown (local
// midnight), the menu is built again for the new day, in the place the
// player left it. A sleeping window is woken for that midnight.
class DayWatch : public Component {
 protected:
  void Start() override;
  void Update() override;

 private:
  LocalDate day_;
  bool reloading_ = false;
};

}  // namespace velmora
