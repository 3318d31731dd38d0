#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/singleton.h"
#include "platform/device/rewarded_video.h"

namespace velmora {

// Keeps one rewarded video loaded, shows it on request and runs the
// caller's reward in the frame loop once the network reports it earned.
// Lives from the start-up scene for the whole run.
class AdManager : public PersistentSingleton<AdManager> {
 public:
  // The network's identifiers of the app and of the rewarded-video unit
  // (build settings).
  std::string appId;
  std::string rewardedId;
  // The network's shared rewarded-video object, taken at creation.
  RewardedVideo* rewardedVideo = nullptr;
  // Set in the scene: use the network's test identifiers instead.
  bool useTestAds = false;
  // The reward of the video shown last; kept after it runs.
  std::function<void()> rewardAction;
  // Set by the rewarded notification, cleared by the next per-frame step.
  bool executeReward = false;

  AdManager();

  // Shows a loaded video and remembers rewardFunction as its reward; with
  // none loaded, starts a load and tells the player, granting nothing.
  void ShowRewardedVideo(std::function<void()> rewardFunction);
  // Loads the next video into rewardedVideo.
  void RequestRewardedVideo();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  RewardedAdRequest Request();

  // Keeps the network that owns rewardedVideo alive while the manager lives.
  std::shared_ptr<RewardedVideoNetwork> network_;
  int closedSubscription_ = 0;
  int rewardedSubscription_ = 0;
};

}  // namespace velmora
