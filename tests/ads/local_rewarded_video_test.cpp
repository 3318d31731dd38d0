/*
 * Checks the local rewarded video on its own and then under the ad manager with its on-screen
 * card. The plain tests move time on with Advance and record the notifications, while the fixture
 * boots a scene and steps the engine. Both share the same short timings: one second to load and
 * two to play. A video has to be loaded before it can be shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_scene.h"
#include "ads/local_ad_card.h"
#include "platform/device/rewarded_video_local.h"

namespace velmora {
namespace {

// Records the provider's notifications in order.
struct Recorder {
  // The handlers hold this recorder's address and are not unsubscribed here, so it must not be
  // copied or moved, and the video must send nothing once it is gone.
  explicit Recorder(RewardedVideo& video) {
    video.OnAdRewarded.Subscribe([this] { events.push_back("rewarded"); });
    video.OnAdClosed.Subscribe([this] { events.push_back("closed"); });
  }
  std::vector<std::string> events;
};

// Whole and half seconds are exact in float, so steps of 0.5 reach these limits without rounding.
LocalRewardedVideo::Settings Quick() {
  LocalRewardedVideo::Settings settings;
  settings.loadDelaySeconds = 1.0f;
  settings.videoSeconds = 2.0f;
  return settings;
}

TEST(LocalRewardedVideoTest, LoadsAfterItsDelay) {
  LocalRewardedVideo video(Quick());
  video.LoadAd({true}, "unit");
  EXPECT_FALSE(video.IsLoaded());
  video.Advance(0.5f);
  EXPECT_FALSE(video.IsLoaded());
  // 0.5 + 0.5 is exactly the delay of 1, so reaching the limit is enough to load.
  video.Advance(0.5f);
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_EQ(video.lastUnitId(), "unit");
  EXPECT_TRUE(video.lastRequest().tagForChildDirectedTreatment);
}

TEST(LocalRewardedVideoTest, WithoutFillNothingEverLoads) {
  LocalRewardedVideo::Settings settings = Quick();
  settings.fill = false;
  LocalRewardedVideo video(settings);
  video.LoadAd({true}, "unit");
  // A hundred times the load delay shows that the missing fill, not a short wait, keeps it
  // unloaded.
  video.Advance(100.0f);
  EXPECT_FALSE(video.IsLoaded());
}

TEST(LocalRewardedVideoTest, AWatchedVideoRewardsThenClosesAndIsUsedUp) {
  LocalRewardedVideo video(Quick());
  Recorder recorder(video);
  video.LoadAd({true}, "unit");
  video.Advance(1.0f);
  video.Show();
  // The video is used up when it starts, not when it ends.
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_TRUE(video.showing());
  video.Advance(1.5f);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FLOAT_EQ(video.secondsLeft(), 0.5f);
  video.Advance(0.5f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_FALSE(video.showing());
  // Time after the end must not send the two notifications again.
  video.Advance(10.0f);
  EXPECT_EQ(recorder.events.size(), 2u);
}

TEST(LocalRewardedVideoTest, SkippedVideoClosesWithoutReward) {
  LocalRewardedVideo video(Quick());
  Recorder recorder(video);
  video.LoadAd({true}, "unit");
  video.Advance(1.0f);
  video.Show();
  // The close is sent from within Skip, as no time passes before the check.
  video.Skip();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"closed"}));
}

TEST(LocalRewardedVideoTest, ShowWithNothingLoadedDoesNothing) {
  LocalRewardedVideo video(Quick());
  Recorder recorder(video);
  video.Show();
  video.Advance(10.0f);
  EXPECT_FALSE(video.showing());
  EXPECT_TRUE(recorder.events.empty());
}

// The ad manager on the local provider, with its on-screen card moving the
// provider's time on frame by frame.
class LocalAdCardTest : public ::testing::Test {
 protected:
  LocalAdCardTest() {
    network_ = std::make_shared<LocalRewardedVideoNetwork>(Quick());
    engine.services().Provide<RewardedVideoNetwork>(network_);
    engine.RegisterScene("SplashScene", [this](Scene& scene) {
      scene.CreateRoot("AdManager")->AddComponent<AdManager>();
      GameObject* root = scene.CreateRoot("RewardedVideoCard");
      LocalAdCard* card = root->AddComponent<LocalAdCard>();
      card->card = root->CreateChild("Video");
      card->countdownText = card->card->AddComponent<Text>();
      // LocalAdCard sits on the root, which stays active, so hiding this child does not switch off
      // the component that shows it again.
      card->card->SetActive(false);
      cardObject = card->card;
    });
    SingletonExecutionManager::Install(engine);
    EXPECT_TRUE(engine.Boot("SplashScene"));
  }
  void Seconds(float seconds) {
    // 1.2 seconds become 12 steps of 0.1; the cast drops anything finer than a tenth.
    for (int i = 0; i < static_cast<int>(seconds * 10.0f); ++i) engine.Step(0.1f);
  }

  Engine engine;
  std::shared_ptr<LocalRewardedVideoNetwork> network_;
  Ref<GameObject> cardObject;
};

TEST_F(LocalAdCardTest, CardShowsTheCountdownAndTheRewardRunsOnceAfterIt) {
  EXPECT_EQ(network_->appId(), AdManager::Instance()->appId);
  Seconds(1.2f);
  ASSERT_TRUE(network_->video().IsLoaded());
  int rewards = 0;
  AdManager::Instance()->ShowRewardedVideo([&rewards] { ++rewards; });
  // One step brings the card up and uses at most 0.1 of the 2 seconds, so the text still reads 2.
  engine.Step(0.1f);
  ASSERT_TRUE(cardObject->activeSelf());
  EXPECT_EQ(cardObject->GetComponent<Text>()->text(), "Reward in 2");
  Seconds(2.2f);
  EXPECT_FALSE(cardObject->activeSelf());
  EXPECT_EQ(rewards, 1);
  // The next video was requested after the close and loads in its turn.
  Seconds(1.2f);
  EXPECT_TRUE(network_->video().IsLoaded());
  EXPECT_EQ(rewards, 1);
}

TEST_F(LocalAdCardTest, SkippingTheCardGrantsNothing) {
  Seconds(1.2f);
  int rewards = 0;
  AdManager::Instance()->ShowRewardedVideo([&rewards] { ++rewards; });
  engine.Step(0.1f);
  LocalAdCard::Instance()->Skip();
  // Longer than the whole video, so a reward that was only delayed would be counted.
  Seconds(3.0f);
  EXPECT_FALSE(cardObject->activeSelf());
  EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace velmora
