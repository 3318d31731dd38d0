#pragma once

#include "platform/scene/component.h"

namespace velmora {

// The game scene's desktop keys: Escape closes the popup on top, closes
// the finish screen, or saves and goes back to the menu as the back
// control does; a number key picks the colour of that number on its swatch
// (nothing when that colour is finished), two digits typed within
// kSecondDigitSeconds pick the colours from 10 up; + and - zoom; the
// arrows pan; F finds the next cell to paint. While a popup or the finish
// screen shows, only Escape acts.
class GameKeys : public Component {
 public:
  // Share of the screen an arrow key moves the view.
  static constexpr float kPanStep = 0.1f;
  // Wheel steps one + or - zooms.
  static constexpr float kZoomSteps = 2.0f;
  // A second digit this soon after the first makes one number with it.
  static constexpr double kSecondDigitSeconds = 0.5;

 protected:
  void Update() override;

 private:
  bool SomethingCoversThePicture();
  void TypeDigit(int digit);
  // Picks the colour numbered `number` on its swatch; false when no button
  // of that number is left.
  static bool PickColourNumber(int number);

  int firstDigit_ = -1;  // the digit typed last, while a second may follow
  double firstDigitTime_ = 0.0;
};

}  // namespace velmora
