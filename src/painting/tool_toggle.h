#pragma once

#include "frame/toggle_button.h"
#include "platform/core/color.h"
#include "platform/ui/image.h"

namespace velmora {

// A fill-tool button of the radio group "ToolToggle": its image's tint
// shows whether it is the group's active button.
class ToolToggle : public ToggleButton {
 public:
  static constexpr const char* kGroup = "ToolToggle";

  Ref<Image> image;
  Color activeColor = Color::White();
  Color inactiveColor = Color::White();

  // Public, so returning to plain painting can tint the tool buttons off.
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace velmora
