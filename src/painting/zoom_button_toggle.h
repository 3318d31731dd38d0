#pragma once

#include "frame/toggle_button.h"

namespace velmora {

// A zoom button of a radio group: shown while it is the group's active
// button, hidden otherwise.
class ZoomButtonToggle : public ToggleButton {
 public:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace velmora
