#include "painting/tool_toggle.h"

namespace velmora {

void ToolToggle::OnActivate() {
  if (image) image->SetColor(activeColor);
}

void ToolToggle::OnDeactivate() {
  if (image) image->SetColor(inactiveColor);
}

}  // namespace velmora
