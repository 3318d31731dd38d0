#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace velmora {

// For a label of the persistent overlays, which outlive every scene: shows
// its English text in the language in use, and again after the player
// chooses another one. Labels of a scene need none: the scene is built anew.
class TranslatedLabel : public Component {
 public:
  std::string english;
  Ref<Text> label;

  // Puts the label on the object with its text translated now.
  static TranslatedLabel& Attach(Text& label, std::string english);

  void Update() override;

 private:
  void Apply();
  uint64_t generation_ = 0;
};

}  // namespace velmora
