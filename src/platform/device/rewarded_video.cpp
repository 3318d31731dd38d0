/*
 * Holds the process-wide ad network in one static slot: Shared creates the local network whenever
 * the slot is empty, so installing null brings back a fresh local one at the next use.
 */
#include "platform/device/rewarded_video.h"

#include "platform/device/rewarded_video_local.h"

namespace velmora::RewardedVideos {
namespace {

std::shared_ptr<RewardedVideoNetwork>& Slot() {
  static std::shared_ptr<RewardedVideoNetwork> network;
  return network;
}

}  // namespace

std::shared_ptr<RewardedVideoNetwork> Shared() {
  auto& network = Slot();
  if (!network) network = std::make_shared<LocalRewardedVideoNetwork>();
  return network;
}

RewardedVideoNetwork& Current() { return *Shared(); }

void Install(std::shared_ptr<RewardedVideoNetwork> network) { Slot() = std::move(network); }

}  // namespace velmora::RewardedVideos
