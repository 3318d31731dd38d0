/*
 * Translates the message before breaking it, since the breaks depend on the translated words, then
 * shows the popup.
 */
#include "frame/info_box.h"

#include "frame/line_breaks.h"
#include "platform/core/i18n/translation.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

void InfoBox::Show(const std::string& msg) {
  if (Text* label = infoText.get())
    label->SetText(BreakLines(Tr(msg), label->rectTransform().rect().width, label->fontSize(), label->fontStyle()));
  ShowPopup();
}

}  // namespace velmora
