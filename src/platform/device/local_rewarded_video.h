#pragma once

#include <optional>
#include <string>

#include "platform/device/rewarded_video.h"

namespace velmora {

// Desktop stand-in for the ad network: a video "loads" after a short delay
// when fill is on, and a shown video is a countdown that grants the reward
// when it runs out and then closes. Time passes only through Advance, which
// the on-screen card calls every frame.
class LocalRewardedVideo : public RewardedVideo {
 public:
  struct Settings {
    bool fill = true;                  // false: no load ever completes
    float loadDelaySeconds = 1.0f;     // from a load request to a loaded video
    float videoSeconds = 5.0f;         // length of the countdown
  };

  LocalRewardedVideo() = default;
  explicit LocalRewardedVideo(Settings settings) : settings_(settings) {}

  void LoadAd(const RewardedAdRequest& request, const std::string& unitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

  // Moves time on: finishes a pending load, or counts the shown video down
  // (reward, then close, when it reaches zero).
  void Advance(float seconds);
  // The player closes the shown video early: closed, no reward.
  void Skip();

  bool showing() const { return remaining_.has_value(); }
  // Seconds left of the shown video (0 when none shows).
  float secondsLeft() const { return remaining_.value_or(0.0f); }
  // Seconds until a pending load completes or the countdown of a shown
  // video reaches its next whole second; nullopt when neither runs.
  std::optional<float> secondsUntilChange() const;
  Settings& settings() { return settings_; }
  // The request and unit of the latest load.
  const RewardedAdRequest& lastRequest() const { return lastRequest_; }
  const std::string& lastUnitId() const { return lastUnitId_; }

 private:
  void Finish(bool rewarded);

  Settings settings_;
  bool loaded_ = false;
  std::optional<float> loadLeft_;
  std::optional<float> remaining_;
  RewardedAdRequest lastRequest_;
  std::string lastUnitId_;
};

class LocalRewardedVideoNetwork : public RewardedVideoNetwork {
 public:
  LocalRewardedVideoNetwork() = default;
  explicit LocalRewardedVideoNetwork(LocalRewardedVideo::Settings settings) : video_(settings) {}
  void Initialize(const std::string& appId) override { appId_ = appId; }
  RewardedVideo& GetRewardedVideo() override { return video_; }
  LocalRewardedVideo& video() { return video_; }
  const std::optional<std::string>& appId() const { return appId_; }

 private:
  LocalRewardedVideo video_;
  std::optional<std::string> appId_;
};

}  // namespace velmora
