#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/device/vibrator.h"

namespace velmora {

// Keeps every pattern asked for, with the frame it came in (from `frame`).
class FakeVibrator : public Vibrator {
 public:
  struct Pulse {
    int64_t frame = 0;
    std::vector<int> pattern;
  };
  explicit FakeVibrator(std::function<int64_t()> frame = {}) : frame_(std::move(frame)) {}
  void Vibrate(const std::vector<int>& pattern) override { pulses.push_back({frame_ ? frame_() : 0, pattern}); }

  std::vector<Pulse> pulses;

 private:
  std::function<int64_t()> frame_;
};

}  // namespace velmora
