/*
 * Moves the local video's clock on from the frame loop and mirrors its state onto the card. The
 * provider is looked up at each use, so no pointer to it is kept between frames.
 */
#include "ads/local_ad_card.h"

#include <cmath>
#include <string>

#include "platform/core/i18n/translation.h"
#include "platform/device/rewarded_video_local.h"
#include "platform/scene/engine.h"

namespace velmora {

LocalRewardedVideo* LocalAdCard::Provider() const {
  auto* local = dynamic_cast<LocalRewardedVideoNetwork*>(engine().services().Find<RewardedVideoNetwork>());
  return local ? &local->video() : nullptr;
}

void LocalAdCard::Update() {
  LocalRewardedVideo* video = Provider();
  if (!video) return;
  const double now = engine().time().time;
  // The first update has no earlier time to subtract, so it advances by the frame's own delta.
  video->Advance(lastTime_ ? static_cast<float>(now - *lastTime_) : engine().time().deltaTime);
  lastTime_ = now;
  if (const auto next = video->secondsUntilChange()) engine().WakeIn(*next);
  const bool showing = video->showing();
  if (GameObject* panel = card.get(); panel && panel->activeSelf() != showing) panel->SetActive(showing);
  if (showing && countdownText) {
    // Rounded up: 4.2 seconds left reads 5.
    const int seconds = static_cast<int>(std::ceil(video->secondsLeft()));
    countdownText->SetText(FormatText(Tr("Reward in %d"), {std::to_string(seconds)}));
  }
}

void LocalAdCard::Skip() {
  if (LocalRewardedVideo* video = Provider()) video->Skip();
  if (GameObject* panel = card.get()) panel->SetActive(false);
}

}  // namespace velmora
