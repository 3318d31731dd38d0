/*
 * Hides the card first, because the choice then reloads the scene.
 */
#include "frame/language_popup.h"

#include "frame/language_setting.h"

namespace velmora {

void LanguagePopup::Choose(const std::string& code) {
  HidePopup();
  LanguageSetting::Choose(engine(), code);
}

}  // namespace velmora
