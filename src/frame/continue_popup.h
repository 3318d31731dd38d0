#pragma once

#include <functional>

#include "frame/popup.h"

namespace velmora {

// The continue-or-restart question for a picture in progress. Its two
// buttons run the actions given to the last Open and then hide the popup.
class ContinuePopup : public Popup<ContinuePopup> {
 public:
  std::function<void()> yesAction;
  std::function<void()> noAction;

  // Shows the popup and keeps both actions until the next Open.
  void Open(std::function<void()> yes, std::function<void()> no);
  // Runs the stored action first, so an action that changes the scene
  // still finds the popup shown; then hides it.
  void Yes();
  void No();
};

}  // namespace velmora
