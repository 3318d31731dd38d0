/*
 * Tints the button by the tool that is really armed in DrawController, not just by the group's
 * choice.
 */
#include "painting/tool_toggle.h"

namespace velmora {

void ToolToggle::OnActivate() {
  const DrawController* painting = DrawController::Instance();
  // Without a DrawController, a button that has a tool counts as not armed.
  const bool armed = tool == FillTool::None || (painting && painting->armedTool() == tool);
  if (image) image->SetColor(armed ? activeColor : inactiveColor);
}

void ToolToggle::OnDeactivate() {
  if (image) image->SetColor(inactiveColor);
}

}  // namespace velmora
