/*
 * Switches label, icon and screen object together between an active and an inactive look; each
 * reference is checked on its own, so a button lacking one still updates the rest.
 */
#include "frame/screen_button.h"

namespace velmora {

void ScreenButton::OnActivate() {
  if (text) {
    text->SetBold(true);
    text->SetColor(Color::Black());
  }
  if (image) {
    image->SetColor(Color::White());
    image->SetTexture(activeIcon);
  }
  if (objectToActivate) objectToActivate->SetActive(true);
}

void ScreenButton::OnDeactivate() {
  if (text) {
    text->SetBold(false);
    text->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  }
  if (image) {
    image->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    image->SetTexture(inactiveIcon);
  }
  if (objectToActivate) objectToActivate->SetActive(false);
}

}  // namespace velmora
