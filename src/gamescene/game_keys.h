#pragma once

#include "platform/scene/component.h"

namespace velmora {

// The game scene's desktop keys: Escape closes the popup on top, closes
// the finish screen, or saves and goes back to the menu as the back
// control does; 1-9 and 0 pick the first ten palette colours shown; + and
// - zoom; the arrows pan; F finds the next cell to paint. While a popup
// or the finish screen shows, only Escape acts.
class GameKeys : public Component {
 public:
  // Share of the screen an arrow key moves the view.
  static constexpr float kPanStep = 0.1f;
  // Wheel steps one + or - zooms.
  static constexpr float kZoomSteps = 2.0f;

 protected:
  void Update() override;

 private:
  bool SomethingCoversThePicture();
  void PickPaletteEntry(int index);
};

}  // namespace velmora
