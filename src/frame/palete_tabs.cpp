#include "frame/palete_tabs.h"

#include "frame/personal_utility.h"
#include "painting/draw_controller.h"

namespace velmora {
namespace {

// Switches the painting controller's fill tool off. The painting side
// gains ResetDrawAction together with its fill tools; until then there is
// no tool to switch off and this does nothing.
template <typename Painting>
void ResetDrawActionOf(Painting* painting) {
  if constexpr (requires { painting->ResetDrawAction(); }) {
    if (painting) painting->ResetDrawAction();
  }
}

}  // namespace

void PaleteTabs::OnActivate() {
  if (textObj) textObj->SetColor(activeTextColor);
  if (image) image->SetColor(activeColor);
  if (objectToActivate) objectToActivate->SetActive(true);
  PersonalUtility::DelayByFrames([this] { gameObject().SetAsLastSibling(); }, 1, this);
  ResetDrawActionOf(DrawController::Instance());
}

void PaleteTabs::OnDeactivate() {
  if (textObj) textObj->SetColor(inactiveTextColor);
  gameObject().SetSiblingIndex(orderIndex);
  if (image) image->SetColor(inactiveColor);
  if (objectToActivate) objectToActivate->SetActive(false);
}

}  // namespace velmora
