#pragma once

#include <string>

#include "platform/core/event.h"

namespace velmora {

// What an ad request carries. Every request of the app is tagged for
// child-directed treatment.
struct RewardedAdRequest {
  bool tagForChildDirectedTreatment = false;
};

// The network's one shared rewarded-video object: it holds at most one
// loaded video; showing it uses the video up.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;

  // Starts loading a video in the background. A failed load is not
  // reported; IsLoaded simply stays false.
  virtual void LoadAd(const RewardedAdRequest& request, const std::string& unitId) = 0;
  // True only when Show can start at once.
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video over the app until it is closed.
  virtual void Show() = 0;

  // Raised when a shown video is closed, whether the reward was earned or not.
  Event<> OnAdClosed;
  // Raised when the player has earned the reward of the shown video.
  Event<> OnAdRewarded;
};

// The ad network: initialised once with the app identifier, then serving
// the same rewarded-video object for the whole run. One of the engine's
// services (a local provider unless the run provides another).
class RewardedVideoNetwork {
 public:
  virtual ~RewardedVideoNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual RewardedVideo& GetRewardedVideo() = 0;
};

}  // namespace velmora
