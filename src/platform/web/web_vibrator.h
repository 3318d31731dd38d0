#pragma once

#include "platform/device/vibrator.h"

namespace velmora {

// Vibrates through the browser's Vibration API (navigator.vibrate), where
// the browser has one; elsewhere it does nothing.
class WebVibrator : public Vibrator {
 public:
  void Vibrate(const std::vector<int>& pattern) override;
};

}  // namespace velmora
