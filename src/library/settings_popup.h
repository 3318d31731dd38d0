#pragma once

#include "frame/popup.h"

namespace velmora {

// The menu's settings card: sound, vibration, how the game picks and marks
// colours, motion, and the fill tools left. Its rows are built in the scene.
class SettingsPopup : public Popup<SettingsPopup> {};

}  // namespace velmora
