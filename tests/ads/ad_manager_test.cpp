/*
 * Checks when AdManager loads, shows and rewards videos, using the video and network that AdScene
 * supplies. A test sets its options, calls Boot, triggers Reward or Close on the video and then
 * steps with Frame, because the manager acts on a notification in the following frame and not
 * inside it. Checks before and after a Frame call pin down that delay, and extra frames show that
 * nothing happens twice.
 */
#include <gtest/gtest.h>

#include "ad_scene.h"
#include "frame/info_messages.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

using testing::AdScene;

class AdManagerTest : public AdScene {
 protected:
  // Shows a loaded video whose reward counts its runs.
  void ShowCounting() {
    // Has to be set before the call, since asking with nothing loaded starts a load instead of a
    // show.
    video.loaded = true;
    ads->ShowRewardedVideo([this] { ++rewards; });
    // A failed ASSERT leaves only this helper, not the test that called it. The count of 1 also
    // means the helper fits one show per test.
    ASSERT_EQ(video.shows, 1);
  }
  // Starts at 0 in every test, because GoogleTest builds a new fixture object for each.
  int rewards = 0;
};

TEST_F(AdManagerTest, CreationInitialisesOnceAndLoadsAChildDirectedVideo) {
  Boot();
  ASSERT_EQ(network_->initializedWith.size(), 1u);
  EXPECT_EQ(network_->initializedWith[0], ads->appId);
  EXPECT_EQ(network_->videoRequests, 1);
  EXPECT_EQ(ads->rewardedVideo, &video);
  ASSERT_EQ(video.loads.size(), 1u);
  EXPECT_TRUE(video.loads[0].request.tagForChildDirectedTreatment);
  EXPECT_EQ(video.loads[0].unitId, ads->rewardedId);
  EXPECT_FALSE(ads->appId.empty());
  EXPECT_FALSE(ads->rewardedId.empty());
}

TEST_F(AdManagerTest, TestAdsUseTheTestIdentifiersForEveryRequest) {
  // A manager that Boot does not touch, kept to compare its default identifiers with those in use.
  AdManager defaults;
  Boot(/*useTestAds=*/true);
  ASSERT_EQ(network_->initializedWith.size(), 1u);
  EXPECT_NE(network_->initializedWith[0], defaults.appId);
  EXPECT_EQ(network_->initializedWith[0], ads->appId);
  EXPECT_NE(ads->rewardedId, defaults.rewardedId);
  ads->ShowRewardedVideo([] {});  // nothing loaded: another load
  // One load comes from Boot and one from the request above.
  ASSERT_EQ(video.loads.size(), 2u);
  for (const auto& load : video.loads) {
    EXPECT_EQ(load.unitId, ads->rewardedId);
    EXPECT_TRUE(load.request.tagForChildDirectedTreatment);
  }
}

TEST_F(AdManagerTest, EarnedRewardRunsOnceInTheNextFrameNotInTheNotification) {
  Boot();
  ShowCounting();
  video.Reward();
  EXPECT_EQ(rewards, 0) << "the reward ran inside the network's notification";
  EXPECT_TRUE(ads->executeReward);
  Frame();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads->executeReward);
  video.Close();
  // The video is closed and more frames pass, so a second run of the reward would show in the
  // count.
  Frame(3);
  EXPECT_EQ(rewards, 1);
  // The reward is kept after it ran.
  EXPECT_TRUE(static_cast<bool>(ads->rewardAction));
}

TEST_F(AdManagerTest, CloseRequestsTheNextVideoOneFrameLaterWithoutReward) {
  Boot();
  ShowCounting();
  const std::size_t loadsBefore = video.loads.size();
  video.Close();
  EXPECT_EQ(video.loads.size(), loadsBefore) << "requested inside the close notification";
  Frame();
  EXPECT_EQ(video.loads.size(), loadsBefore + 1);
  EXPECT_TRUE(video.loads.back().request.tagForChildDirectedTreatment);
  // Further frames must not repeat the request.
  Frame(3);
  EXPECT_EQ(video.loads.size(), loadsBefore + 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, NoVideoLoadedApologisesStartsALoadAndGrantsNothing) {
  Boot();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    ads->ShowRewardedVideo([this] { ++rewards; });
    // Boot made the first load, so the first attempt expects 2 and the second 3.
    EXPECT_EQ(video.loads.size(), 1u + static_cast<std::size_t>(attempt));
    EXPECT_TRUE(InfoShows(InfoMessages::kAdNotReady));
    // Hidden again so that the second attempt has to bring the message up itself.
    InfoBox::Instance()->HidePopup();
  }
  EXPECT_EQ(video.shows, 0);
  EXPECT_FALSE(static_cast<bool>(ads->rewardAction));
  video.Reward();  // a stray notification
  Frame();
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, RewardNotificationBeforeAnyShowRunsNothingAndIsCleared) {
  Boot();
  video.Reward();
  // The flag is set although no reward is stored; the next frame must clear it without calling the
  // empty action.
  EXPECT_TRUE(ads->executeReward);
  Frame();
  EXPECT_FALSE(ads->executeReward);
}

TEST_F(AdManagerTest, AFailingRewardStillRunsOnlyOnce) {
  Boot();
  video.loaded = true;
  ads->ShowRewardedVideo([this] {
    ++rewards;
    // Thrown after counting. If the flag were cleared only once the action had returned, the later
    // frames would run it again and the count would exceed 1.
    throw std::runtime_error("reward failed");
  });
  video.Reward();
  Frame(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads->executeReward);
}

// A run that provided no video network: the manager's creation says which
// service is missing, and asking for a video apologises as when none loaded.
TEST_F(AdManagerTest, WithoutANetworkTheMissingServiceIsNamedAndNoVideoIsShown) {
  // Created before Boot, so that it is in place for what the manager logs at creation.
  LogCapture log;
  withNetwork = false;
  Boot();
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "no service of type velmora::RewardedVideoNetwork"));
  EXPECT_EQ(ads->rewardedVideo, nullptr);
  ads->ShowRewardedVideo([this] { ++rewards; });
  EXPECT_TRUE(InfoShows(InfoMessages::kAdNotReady));
  Frame();
  EXPECT_EQ(rewards, 0);
  // The fixture's network object still exists here, but the manager never reached it.
  EXPECT_TRUE(network_->initializedWith.empty());
}

TEST_F(AdManagerTest, StaysAcrossSceneChangesAndKeepsItsVideo) {
  Boot();
  engine->RegisterScene("MenuScene", [](Scene&) {});
  Frame();  // moved to the persistent area one frame after adoption
  engine->LoadScene("MenuScene");
  Frame(2);
  ASSERT_EQ(AdManager::Instance(), ads);
  // Still one entry: the scene change must not initialise the network again.
  EXPECT_EQ(network_->initializedWith.size(), 1u);
  ShowCounting();
  video.Reward();
  Frame();
  EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace velmora
