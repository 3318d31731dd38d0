#pragma once

#include "frame/popup.h"

namespace velmora {

// The menu's popup with the choice of photo source (gallery or camera).
// It has no operations of its own; its controls are set in the scene.
class ImportPopup : public Popup<ImportPopup> {};

}  // namespace velmora
