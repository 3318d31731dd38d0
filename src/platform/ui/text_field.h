#pragma once

#include <cstddef>
#include <string>

#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace velmora {

class Text;

// A one-line field the player types into. A tap gives it the focus, which
// asks the platform for text input (a phone shows its keyboard); typed
// text is added at the end, Backspace takes the last character away, and
// Enter, a press elsewhere or hiding the field ends the focus. One field has
// the focus at a time.
class TextField : public Component, public IPointerClickHandler {
 public:
  Ref<Text> textLabel;    // set in the scene: shows the text (and a caret while focused)
  Ref<Text> placeholder;  // set in the scene, optional: shown while the text is empty
  std::size_t maxLength = 40;  // in bytes of UTF-8; longer input is cut at a character
  Event<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  // Replaces the text; raises onValueChanged when it changed.
  void SetText(std::string text);
  bool focused() const { return Focused() == this; }
  void Focus();
  void Blur();
  // The field that has the focus, or none.
  static TextField* Focused();

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void Start() override { Show(); }
  void Update() override;
  void OnDisable() override { Blur(); }
  void OnDestroy() override { Blur(); }

 private:
  void Show();
  std::string text_;
};

}  // namespace velmora
