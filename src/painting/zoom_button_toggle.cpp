/*
 * Shows or hides the button's whole game object as the group switches it.
 */
#include "painting/zoom_button_toggle.h"

#include "platform/scene/game_object.h"

namespace velmora {

void ZoomButtonToggle::OnActivate() { gameObject().SetActive(true); }

void ZoomButtonToggle::OnDeactivate() { gameObject().SetActive(false); }

}  // namespace velmora
