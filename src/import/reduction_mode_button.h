#pragma once

#include <functional>

#include "frame/category_button.h"

namespace velmora {

// One of the import editor's two ways of reducing a photo's colours
// ("Colours" and "Retro"): a tab of a two-button group that shows its own
// slider while chosen and tells the editor when the player chooses it.
class ReductionModeButton : public CategoryButton {
 public:
  std::function<void()> onChosen;

 protected:
  void OnActivate() override;
};

}  // namespace velmora
