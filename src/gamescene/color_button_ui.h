#pragma once

#include "platform/scene/component.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

// A palette button: stands for one palette entry and selects it. Only what
// the puzzle model needs is here so far (the entry and the activation); the
// radio-group behaviour, the look and the start step come with the
// game-scene work.
class ColorButtonUI : public Component {
 public:
  // The palette entry, the same record as in the model's palette.
  ColorDataPtr colorData;

  // Selects this button's colour and marks its unfilled pixels on the grey
  // layer.
  virtual void OnActivate();
};

}  // namespace velmora
