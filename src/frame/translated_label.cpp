#include "frame/translated_label.h"

#include "platform/core/i18n/translation.h"
#include "platform/scene/game_object.h"

namespace velmora {

TranslatedLabel& TranslatedLabel::Attach(Text& label, std::string english) {
  TranslatedLabel* translated = label.gameObject().AddComponent<TranslatedLabel>();
  translated->english = std::move(english);
  translated->label = &label;
  translated->Apply();
  return *translated;
}

void TranslatedLabel::Update() {
  if (generation_ != Translation::Generation()) Apply();
}

void TranslatedLabel::Apply() {
  generation_ = Translation::Generation();
  if (Text* text = label.get()) text->SetText(Tr(english));
}

}  // namespace velmora
