#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/device/rewarded_video.h"

namespace velmora {

// A rewarded-video network for tests and headless runs: it records every
// call, and the test decides when a load completes, when the reward is
// earned and when the video closes.
class FakeRewardedVideo : public RewardedVideo {
 public:
  struct Load {
    RewardedAdRequest request;
    std::string unitId;
  };

  void LoadAd(const RewardedAdRequest& request, const std::string& unitId) override {
    loads.push_back({request, unitId});
    if (fillOnLoad) loaded = true;
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }

  // Test controls: the network's notifications.
  void Reward() { OnAdRewarded.Raise(); }
  void Close() { OnAdClosed.Raise(); }

  bool loaded = false;
  // When set, every load completes at once.
  bool fillOnLoad = false;
  std::vector<Load> loads;
  int shows = 0;
};

class FakeRewardedVideoNetwork : public RewardedVideoNetwork {
 public:
  void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
  RewardedVideo& GetRewardedVideo() override {
    ++videoRequests;
    return video;
  }

  FakeRewardedVideo video;
  std::vector<std::string> initializedWith;
  int videoRequests = 0;
};

}  // namespace velmora
