#pragma once

#include "platform/core/color.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/toggle_state.h"

namespace velmora {

class Image;
class RectTransform;
class Text;

// An on/off switch: a tap turns it over and raises onChanged with the new
// state. Its look is a rounded track (accent while on) with a round knob at
// the track's right end while on, at its left end while off; an optional
// label shows the state in words. Needs a raycast target graphic on its
// object (the whole row takes the tap).
class SwitchToggle : public Component, public IPointerClickHandler, public IToggleState {
 public:
  Ref<Image> track;
  Ref<RectTransform> knob;
  // Shows onText or offText; optional.
  Ref<Text> stateLabel;
  const char* onText = "";
  const char* offText = "";
  Color onColor;
  Color offColor;

  Event<bool> onChanged;

  bool isOn() const override { return on_; }
  // Shows a state without raising onChanged.
  void SetOn(bool on);
  void OnPointerClick(PointerEventData& event) override;

 private:
  void ShowState();
  bool on_ = false;
};

}  // namespace velmora
