#pragma once

#include <functional>
#include <string>

#include "frame/popup.h"
#include "platform/core/i18n/translation.h"
#include "platform/ui/text.h"

namespace velmora {

// The continue-or-restart question for a picture in progress. Its two
// buttons run the actions given to the last Open and then hide the popup.
class ContinuePopup : public Popup<ContinuePopup> {
 public:
  std::function<void()> yesAction;
  std::function<void()> noAction;
  // The line under the question (how much is coloured). Set in the scene; optional.
  Ref<Text> note;

  static constexpr const char* kFinishedNote = N_("Every cell is coloured. Start over to colour it again.");
  // "You have coloured N % of it.", with the per cent as the game writes it.
  static std::string PartNote(const std::string& percentText);
  void SetNote(const std::string& text);

  // Shows the popup and keeps both actions until the next Open.
  void Open(std::function<void()> yes, std::function<void()> no);
  // Runs the stored action first, so an action that changes the scene
  // still finds the popup shown; then hides it.
  void Yes();
  void No();
};

}  // namespace velmora
