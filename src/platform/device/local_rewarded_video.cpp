/*
 * Simulates a rewarded video with two optional countdowns, one for the load and one for the shown
 * video, which Advance moves on. Both ways a video ends, running out or Skip, go through Finish.
 */
#include "platform/device/local_rewarded_video.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace velmora {

void LocalRewardedVideo::LoadAd(const RewardedAdRequest& request, const std::string& unitId) {
  lastRequest_ = request;
  lastUnitId_ = unitId;
  if (loaded_ || !settings_.fill) return;
  // A repeated request keeps the pending countdown instead of restarting it.
  if (!loadLeft_) loadLeft_ = settings_.loadDelaySeconds;
  if (*loadLeft_ <= 0.0f) {
    loadLeft_.reset();
    loaded_ = true;
  }
}

void LocalRewardedVideo::Show() {
  if (!loaded_ || remaining_) {
    Log::Warning("Rewarded video shown while none is loaded; ignored");
    return;
  }
  loaded_ = false;
  remaining_ = settings_.videoSeconds;
}

void LocalRewardedVideo::Advance(float seconds) {
  if (loadLeft_) {
    *loadLeft_ -= seconds;
    if (*loadLeft_ <= 0.0f) {
      loadLeft_.reset();
      loaded_ = true;
    }
  }
  if (remaining_) {
    *remaining_ -= seconds;
    if (*remaining_ <= 0.0f) Finish(true);
  }
}

std::optional<float> LocalRewardedVideo::secondsUntilChange() const {
  std::optional<float> next = loadLeft_;
  if (remaining_) {
    // With 3.4 s left this gives 3.4 - 4 + 1 = 0.4; at exactly 3.0 it gives a full second.
    const float tick = std::max(*remaining_ - std::ceil(*remaining_) + 1.0f, 0.0f);
    if (!next || tick < *next) next = tick;
  }
  return next;
}

void LocalRewardedVideo::Skip() {
  if (remaining_) Finish(false);
}

void LocalRewardedVideo::Finish(bool rewarded) {
  // Cleared before the events, so handlers already see showing() as false.
  remaining_.reset();
  if (rewarded) OnAdRewarded.Raise();
  OnAdClosed.Raise();
}

}  // namespace velmora
