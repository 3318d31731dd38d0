#include "frame/switch_toggle.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace velmora {

void SwitchToggle::SetOn(bool on) {
  on_ = on;
  ShowState();
}

void SwitchToggle::OnPointerClick(PointerEventData&) {
  SetOn(!on_);
  onChanged.Raise(on_);
}

void SwitchToggle::ShowState() {
  if (Image* t = track.get()) t->SetColor(on_ ? onColor : offColor);
  if (RectTransform* k = knob.get()) {
    const float x = on_ ? 1.0f : 0.0f;
    k->SetAnchors({x, 0.5f}, {x, 0.5f});
    k->SetPivot({x, 0.5f});
  }
  if (Text* label = stateLabel.get()) label->SetText(on_ ? onText : offText);
}

}  // namespace velmora
