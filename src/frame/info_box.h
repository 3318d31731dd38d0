#pragma once

#include <string>

#include "frame/popup.h"
#include "platform/ui/text.h"

namespace velmora {

// A popup with one message and a control that closes it.
class InfoBox : public Popup<InfoBox> {
 public:
  Ref<Text> infoText;

  // Puts msg into the label, broken into lines that fit its width, and
  // shows the popup.
  void Show(const std::string& msg);
};

}  // namespace velmora
