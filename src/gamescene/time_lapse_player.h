#pragma once

#include <vector>

#include "gamescene/celebration_burst.h"
#include "gamescene/time_lapse.h"
#include "platform/core/raster.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace velmora {

// Plays a time-lapse in an image: the picture is painted pixel after pixel
// in batches per frame, in at most kMaxPaintSeconds whatever its size, then
// the celebration bursts; the image ends showing the end raster.
class TimeLapsePlayer : public Component {
 public:
  // With the burst after it, the reveal takes at most four seconds.
  static constexpr float kMaxPaintSeconds = 2.8f;
  static constexpr float kMinPaintSeconds = 1.0f;
  static constexpr float kSecondsPerPixel = 0.08f;

  Ref<Image> image;                // where it plays
  Ref<CelebrationBurst> burst;     // optional

  // How long painting `steps` pixels takes.
  static float PaintSeconds(std::size_t steps);

  // Shows the first picture of `lapse` in the image at once and starts
  // playing; `end` (owned by the caller) is what the image shows afterwards.
  // `colors` feed the celebration.
  void Play(const TimeLapse& lapse, RasterPtr end, std::vector<Color> colors);
  // Jumps to the end: the image shows the end raster, the burst stops.
  void Skip();
  // Painting or celebrating.
  bool playing() const { return phase_ != Phase::Idle; }
  bool painting() const { return phase_ == Phase::Painting; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Phase { Idle, Painting, Celebrating };
  void EndPainting();
  void ReleaseCanvas();

  const TimeLapse* lapse_ = nullptr;
  RasterPtr canvas_;  // the working picture shown while painting
  RasterPtr end_;
  std::vector<Color> colors_;
  float elapsed_ = 0.0f;
  float seconds_ = 0.0f;
  std::size_t shown_ = 0;
  int64_t startFrame_ = 0;
  Phase phase_ = Phase::Idle;
};

}  // namespace velmora
