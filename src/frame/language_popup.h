#pragma once

#include <string>

#include "frame/popup.h"

namespace velmora {

// The card that lists the languages the game speaks, reached from the
// settings card; its buttons are built in the scene.
class LanguagePopup : public Popup<LanguagePopup> {
 public:
  // The player's choice ("" follows the device): stored, and the menu is
  // built again in that language.
  void Choose(const std::string& code);
};

}  // namespace velmora
