/*
 * Runs the base tab's activation first, then calls onChosen if set.
 */
#include "import/reduction_mode_button.h"

namespace velmora {

void ReductionModeButton::OnActivate() {
  CategoryButton::OnActivate();
  if (onChosen) onChosen();
}

}  // namespace velmora
