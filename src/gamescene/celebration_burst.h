#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace velmora {

// A short burst of sparks in the finished picture's own colours, flying
// out from the middle of the picture and fading. The sparks are authored
// (hidden images under one parent); the burst only moves and colours them.
class CelebrationBurst : public Component {
 public:
  static constexpr float kSeconds = 1.2f;

  std::vector<Ref<Image>> sparks;  // hidden until a burst
  float reach = 520.0f;            // how far the fastest spark flies, in canvas units

  // Starts a burst with these colours, taken in turn (white without any).
  void Burst(const std::vector<Color>& colors);
  // Hides every spark at once.
  void Stop();
  bool running() const { return running_; }

 protected:
  void Update() override;

 private:
  void Place(float t);
  std::vector<Color> colors_;
  float elapsed_ = 0.0f;
  bool running_ = false;
};

}  // namespace velmora
