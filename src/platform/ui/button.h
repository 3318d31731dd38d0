#pragma once

#include "platform/core/color.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace velmora {

class Graphic;

// Tints of a control's target graphic per state (multiplied into its colour).
struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.85f, 0.85f, 0.85f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control that raises onClick when it is tapped (pressed and released on
// it without a drag). While pressed, its target graphic shows the pressed tint.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  Event<> onClick;
  Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ApplyTint();
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace velmora
