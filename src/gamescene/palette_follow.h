#pragma once

#include <cstdint>

#include "frame/singleton.h"
#include "platform/scene/object.h"

namespace velmora {

class ScrollRect;

// Keeps the selected colour's palette button in view: whenever the
// selection changes (a tap, a number key, the next colour after a finished
// one, Find) or the palette's buttons change, the palette scrolls as little
// as it takes to show the button whole.
class PaletteFollow : public SceneSingleton<PaletteFollow> {
 public:
  // The palette's scroll view. Set in the scene.
  Ref<ScrollRect> scroll;
  // Screen pixels kept free beside the shown button, at most.
  float margin = 12.0f;

  // Shows the selected button again, also when the selection is unchanged
  // (the player scrolled it away).
  void ShowSelected() { pending_ = kFramesToSettle; }

 protected:
  void Update() override;

 private:
  // A finished colour's button goes at the end of its frame and the
  // palette's layout moves up a frame later: follow for a few frames.
  static constexpr int kFramesToSettle = 3;
  int32_t selected_ = -2;
  std::size_t buttons_ = 0;
  int pending_ = 0;
};

}  // namespace velmora
