/*
 * Keeps the focus in one static reference shared by the fields, so focused() is a comparison with
 * it. Update does nothing unless its field has the focus; then it turns the frame's typed text and
 * keys into a new string and hands that to SetText. SetText cuts, compares, stores, redraws and
 * raises the event, in that order, so listeners see the label already up to date.
 */
#include "platform/ui/text_field.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace velmora {
namespace {

Ref<TextField>& FocusedField() {
  static Ref<TextField> field;
  return field;
}

// Whether byte i of UTF-8 text starts a character.
bool StartsCharacter(const std::string& text, std::size_t i) {
  return (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

// The text cut to at most `bytes`, never inside a character.
std::string CutToBytes(std::string text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // text[end] is the first byte dropped; if it continues a character, the cut moves back. With 40
  // bytes allowed and a two-byte letter at 39 and 40, 39 bytes stay.
  std::size_t end = bytes;
  while (end > 0 && !StartsCharacter(text, end)) --end;
  text.resize(end);
  return text;
}

}  // namespace

TextField* TextField::Focused() { return FocusedField().get(); }

void TextField::SetText(std::string text) {
  text = CutToBytes(std::move(text), maxLength);
  // Compared after the cut, so typing into a full field raises no event.
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Raise(text_);
}

void TextField::Focus() {
  if (focused()) return;
  // The old field must blur first: its Blur needs to still be the focused one, and it switches
  // text input off before this field switches it on.
  if (TextField* other = Focused()) other->Blur();
  FocusedField() = this;
  engine().input().SetTextInputWanted(true);
  Show();
}

void TextField::Blur() {
  // Keeps hiding or destroying an unfocused field from taking the focus from another.
  if (!focused()) return;
  FocusedField() = nullptr;
  engine().input().SetTextInputWanted(false);
  Show();
}

void TextField::OnPointerClick(PointerEventData&) { Focus(); }

void TextField::Update() {
  if (!focused()) return;
  InputState& input = engine().input();
  if (input.pointerPressedThisFrame()) {
    const RectTransform* rect = RectTransform::Of(gameObject());
    if (rect && !RectTransformUtility::RectangleContainsScreenPoint(*rect, input.pointerPosition(), nullptr)) {
      Blur();
      return;
    }
  }
  // Typed text is added before Backspace is handled, so with both in one frame the last typed
  // character goes.
  std::string next = text_ + input.typedText();
  if (input.GetKeyDown(Key::Backspace) && !next.empty()) {
    std::size_t end = next.size() - 1;
    while (end > 0 && !StartsCharacter(next, end)) --end;
    next.resize(end);
  }
  SetText(std::move(next));
  if (input.GetKeyDown(Key::Enter)) Blur();
}

void TextField::Show() {
  if (textLabel) textLabel->SetText(text_ + (focused() ? "|" : ""));
  if (placeholder) placeholder->gameObject().SetActive(text_.empty() && !focused());
}

}  // namespace velmora
