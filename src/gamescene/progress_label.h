#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class Text;

// The whole picture's progress in per cent on a label ("37 %"), rounded
// down so that 100 % means every cell is painted, and each palette
// button's bar. Each frame it sums the palette's counts (no work per
// painted pixel) and changes a text or a bar only when its figure changed.
class ProgressLabel : public Component {
 public:
  Ref<Text> label;

  int percent() const { return percent_; }

 protected:
  void Update() override;

 private:
  int64_t total_ = -1;
  int percent_ = -1;
};

}  // namespace velmora
