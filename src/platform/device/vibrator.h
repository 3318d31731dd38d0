#pragma once

#include <vector>

namespace velmora {

// The device's vibration motor (the browser's Vibration API on a phone).
// A pattern is milliseconds of vibration and pause in turn, starting with
// vibration. A run without one (the desktop) does not vibrate. A service
// of the engine's registry.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate(const std::vector<int>& pattern) = 0;
};

}  // namespace velmora
