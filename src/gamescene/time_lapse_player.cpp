/*
 * Plays a time-lapse on a canvas of its own, which stands in for the image's texture while
 * painting lasts. Update turns the elapsed time into a number of steps due and paints those not
 * yet shown. When painting ends, the end raster replaces the canvas and the burst may follow.
 */
#include "gamescene/time_lapse_player.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "storage/game_settings.h"

namespace velmora {

// 20 pixels take 1.6 seconds, 5 are raised to 1 second, and from 35 on the time stays at 2.8.
float TimeLapsePlayer::PaintSeconds(std::size_t steps) {
  return std::clamp(static_cast<float>(steps) * kSecondsPerPixel, kMinPaintSeconds, kMaxPaintSeconds);
}

void TimeLapsePlayer::Play(const TimeLapse& lapse, RasterPtr end, std::vector<Color> colors) {
  // Ends a playback still under way, which releases its canvas before a new one is made.
  Skip();
  Image* target = image.get();
  if (target == nullptr || lapse.width() < 1) return;
  // Only the address is kept, so the time-lapse must outlive the painting phase.
  lapse_ = &lapse;
  end_ = std::move(end);
  colors_ = std::move(colors);
  canvas_ = Raster::Create(lapse.width(), lapse.height(), PixelFormat::RGBA32);
  canvas_->SetFilterMode(FilterMode::Point);
  lapse.ShowStart(*canvas_);
  canvas_->Apply();
  target->SetTexture(canvas_);
  elapsed_ = 0.0f;
  seconds_ = PaintSeconds(lapse.steps());
  shown_ = 0;
  startFrame_ = engine().time().frameCount;
  phase_ = Phase::Painting;
}

void TimeLapsePlayer::Update() {
  if (phase_ == Phase::Celebrating) {
    if (!burst || !burst->running()) phase_ = Phase::Idle;
    return;
  }
  // The frame in which painting starts shows the first picture as it is.
  if (phase_ != Phase::Painting || engine().time().frameCount == startFrame_) return;
  elapsed_ += engine().time().deltaTime;
  const std::size_t steps = lapse_->steps();
  // Rounding up shows the first pixel as soon as time passes: 20 steps over 1.6 seconds give 1.25
  // after 0.1 seconds, so 2 are due. The cap at 1 keeps a long frame from going past the last
  // step.
  const auto due = static_cast<std::size_t>(std::ceil(static_cast<double>(steps) * std::min(1.0f, elapsed_ / seconds_)));
  if (due > shown_) {
    // One upload for the whole batch; the screen is drawn again only
    // where it shows the batch.
    canvas_->ApplyArea(lapse_->Paint(shown_, due, *canvas_));
    shown_ = due;
  }
  // The time counts as well as the steps, so a time-lapse without steps still stays for its
  // minimum time.
  if (shown_ >= steps && elapsed_ >= seconds_) {
    // This sets the phase to Idle, so Celebrating must be set after it.
    EndPainting();
    // Sparks are motion the player may have turned off.
    if (CelebrationBurst* b = burst.get(); b && !GameSettings::Current().reduceMotion) {
      b->Burst(colors_);
      phase_ = Phase::Celebrating;
    }
  }
}

void TimeLapsePlayer::EndPainting() {
  // The image gets the end raster before the canvas is released, so it is not left showing a
  // released one.
  if (Image* target = image.get(); target && end_) target->SetTexture(end_);
  ReleaseCanvas();
  end_.reset();
  lapse_ = nullptr;
  phase_ = Phase::Idle;
}

void TimeLapsePlayer::Skip() {
  if (phase_ == Phase::Painting) EndPainting();
  if (CelebrationBurst* b = burst.get()) b->Stop();
  phase_ = Phase::Idle;
}

void TimeLapsePlayer::ReleaseCanvas() {
  if (canvas_) canvas_->Release();
  canvas_.reset();
}

void TimeLapsePlayer::OnDestroy() { ReleaseCanvas(); }

}  // namespace velmora
