#pragma once

#include <string>

#include "frame/info_box.h"
#include "platform/core/log.h"

namespace velmora {

// Shows a message to the player through the scene's info box; a scene
// without one at least logs it.
inline void TellPlayer(const std::string& message) {
  if (InfoBox* box = InfoBox::Instance()) {
    box->Show(message);
    return;
  }
  Log::Warning("No info box to show: " + message);
}

}  // namespace velmora
