/*
 * Turns pointer calls into a control's pressed state, tint and onClick; each change of the pressed
 * or interactable flag is followed by ApplyTint, so the shown tint follows the flags.
 */
#include "platform/ui/button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/interaction.h"

namespace velmora {

bool GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    // Tested after interactable, so a group that ignores its parents can still refuse on its own
    // account.
    if (group->ignoreParentGroups) return true;
  }
  return true;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
  // EventSystem skips disabled handlers, so a button disabled while held misses its OnPointerUp
  // and would otherwise come back pressed.
  pressed_ = false;
  ApplyTint();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Graphic* target = targetGraphic.get();
  if (!target) return;
  target->SetTint(!interactable_ ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!interactable_ || !GroupsAllowInteraction(gameObject())) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!interactable_ || !GroupsAllowInteraction(gameObject())) return;
  onClick.Raise();
}

}  // namespace velmora
