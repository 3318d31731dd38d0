/*
 * Keeps the shared list of active buttons in step with what the buttons show. The start step sets
 * each button's first state, and a click hands the group's active place from the listed button to
 * the tapped one.
 */
#include "frame/toggle_button.h"

#include <algorithm>

namespace velmora {

std::vector<ToggleButton::Entry>& ToggleButton::List() {
  if (!currentActives) currentActives.emplace();
  return *currentActives;
}

void ToggleButton::Start() {
  std::vector<Entry>& list = List();
  // Button references can read null after a scene change, since the list is static and outlives
  // the buttons.
  std::erase_if(list, [](const Entry& entry) { return entry.button() == nullptr; });
  if (activeOnStart) {
    OnActivate();
    list.emplace_back(this);
    return;
  }
  OnDeactivate();
  const auto mine = std::find_if(list.begin(), list.end(), [this](const Entry& e) { return e.button() == this; });
  if (mine != list.end()) list.erase(mine);
}

bool ToggleButton::isOn() const {
  if (!currentActives) return false;
  return std::any_of(currentActives->begin(), currentActives->end(),
                     [this](const Entry& e) { return e.button() == this; });
}

void ToggleButton::OnPointerClick(PointerEventData&) {
  std::vector<Entry>& list = List();
  const auto current = std::find_if(list.begin(), list.end(), [this](const Entry& e) { return e.ID() == ID; });
  if (current != list.end()) {
    if (ToggleButton* active = current->button()) {
      // Tapping the button that is already active deactivates it here and activates it again
      // below, so it stays on.
      active->OnDeactivate();
      // OnDeactivate may have changed the list; find the entry again.
      const auto again =
          std::find_if(list.begin(), list.end(), [active](const Entry& e) { return e.button() == active; });
      if (again != list.end()) list.erase(again);
    }
  }
  // Listed before activation, so isOn already returns true inside OnActivate.
  list.emplace_back(this);
  OnActivate();
}

}  // namespace velmora
