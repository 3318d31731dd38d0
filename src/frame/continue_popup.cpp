#include "frame/continue_popup.h"
#include "platform/core/i18n/translation.h"

namespace velmora {

std::string ContinuePopup::PartNote(const std::string& percentText) {
  return FormatText(Tr("You have coloured %s of it."), {percentText});
}

void ContinuePopup::SetNote(const std::string& text) {
  if (Text* label = note.get()) label->SetText(text);
}

void ContinuePopup::Open(std::function<void()> yes, std::function<void()> no) {
  gameObject().SetActive(true);
  yesAction = std::move(yes);
  noAction = std::move(no);
}

// The action runs from a copy: it may call Open, which replaces the stored one.
void ContinuePopup::Yes() {
  if (auto action = yesAction) action();
  gameObject().SetActive(false);
}

void ContinuePopup::No() {
  if (auto action = noAction) action();
  gameObject().SetActive(false);
}

}  // namespace velmora
