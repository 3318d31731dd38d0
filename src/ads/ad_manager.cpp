#include "ads/ad_manager.h"

#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "frame/personal_utility.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace velmora {

AdManager::AdManager() : appId(VELMORA_AD_APP_ID), rewardedId(VELMORA_AD_REWARDED_ID) {}

void AdManager::Awake() {
  network_ = engine().services().GetShared<RewardedVideoNetwork>();
  RewardedVideoNetwork& network = *network_;
  if (useTestAds) {
    appId = VELMORA_AD_TEST_APP_ID;
    rewardedId = VELMORA_AD_TEST_REWARDED_ID;
  }
  network.Initialize(appId);
  rewardedVideo = &network.GetRewardedVideo();
  // The next video is requested in the frame after a close, from the frame loop.
  closedSubscription_ = rewardedVideo->OnAdClosed.Subscribe([this] {
    AdManager* host = AdManager::Instance() ? AdManager::Instance() : this;
    PersonalUtility::DelayByFrames([host] { host->RequestRewardedVideo(); }, 1, host);
  });
  // The reward itself runs in the next per-frame step, never in here.
  rewardedSubscription_ = rewardedVideo->OnAdRewarded.Subscribe([this] { executeReward = true; });
  RequestRewardedVideo();
}

RewardedAdRequest AdManager::Request() {
  RewardedAdRequest request;
  request.tagForChildDirectedTreatment = true;
  return request;
}

void AdManager::RequestRewardedVideo() {
  if (rewardedVideo) rewardedVideo->LoadAd(Request(), rewardedId);
}

void AdManager::ShowRewardedVideo(std::function<void()> rewardFunction) {
  if (rewardedVideo && rewardedVideo->IsLoaded()) {
    rewardAction = std::move(rewardFunction);
    rewardedVideo->Show();
    return;
  }
  RequestRewardedVideo();
  if (InfoBox* box = InfoBox::Instance())
    box->Show(InfoMessages::kAdNotReady);
  else
    Log::Warning(std::string("No info box to show: ") + InfoMessages::kAdNotReady);
}

void AdManager::Update() {
  if (!executeReward) return;
  // Cleared first: a reward that raises an error still runs only once.
  executeReward = false;
  if (rewardAction) rewardAction();
}

void AdManager::OnDestroy() {
  // The video belongs to the network and outlives the manager; only this
  // manager's handlers leave it.
  if (rewardedVideo) {
    rewardedVideo->OnAdClosed.Unsubscribe(closedSubscription_);
    rewardedVideo->OnAdRewarded.Unsubscribe(rewardedSubscription_);
  }
  PersistentSingleton<AdManager>::OnDestroy();
}

}  // namespace velmora
