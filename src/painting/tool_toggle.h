#pragma once

#include "frame/toggle_button.h"
#include "painting/draw_controller.h"
#include "platform/core/color.h"
#include "platform/ui/image.h"

namespace velmora {

// A fill-tool button of the radio group "ToolToggle": its image's tint
// shows whether it is the group's active button.
class ToolToggle : public ToggleButton {
 public:
  static constexpr const char* kGroup = "ToolToggle";

  Ref<Image> image;
  // The tool this button arms; its tint shows active only while that tool
  // is armed (a tap that puts the tool down or finds the stock empty leaves
  // it inactive). None: the tint follows the group alone.
  FillTool tool = FillTool::None;
  Color activeColor = Color::White();
  Color inactiveColor = Color::White();

  // Public, so returning to plain painting can tint the tool buttons off.
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace velmora
