/*
 * Switches the tab's face, label and page together between the two states; any of the three
 * references may be unset and is then skipped.
 */
#include "frame/category_button.h"

namespace velmora {

void CategoryButton::OnActivate() {
  if (image) image->SetColor(Color::White());
  if (text) {
    text->SetColor(Color::Black());
    text->SetBold(true);
  }
  if (objectToActivate) objectToActivate->SetActive(true);
}

void CategoryButton::OnDeactivate() {
  if (image) image->SetColor(Color::Clear());
  if (text) {
    text->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    text->SetBold(false);
  }
  if (objectToActivate) objectToActivate->SetActive(false);
}

}  // namespace velmora
