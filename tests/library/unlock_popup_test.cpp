#include "library/unlock_popup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "platform/device/rewarded_video_fake.h"
#include "platform/ui/text.h"
#include "platform/ui/instantiate.h"
#include "tests/library/library_fixture.h"

namespace velmora::testing {
namespace {

// A locked catalogue picture whose tile was tapped, with the ad manager on
// a fake video network the test controls.
class UnlockByVideoTest : public LibraryTest {
 protected:
  void SetUp() override {
    network = std::make_shared<FakeRewardedVideoNetwork>();
    network->video.fillOnLoad = videoReady;
    engine.services().Provide<RewardedVideoNetwork>(network);
    withAds = true;
    menu = [this](Scene& scene) {
      container = scene.CreateRoot("Tiles");
      box = scene.CreateRoot("InfoBox")->AddComponent<InfoBox>();
      box->infoText = box->gameObject().CreateChild("Message")->AddComponent<Text>();
      box->gameObject().SetActive(false);
    };
    owl = AddPicture("owl", true);
    OpenMenu();
    tile = Instantiate<UIImageButton>(holder.uiImageTemplate, *container);
    tile->SetData(owl);
    Tap(*tile);
    ASSERT_TRUE(Shown(Ref<GameObject>(&UnlockPopup::Instance()->gameObject())));
  }
  bool PopupShown() { return Shown(Ref<GameObject>(&UnlockPopup::Instance()->gameObject())); }

  bool videoReady = true;
  std::shared_ptr<FakeRewardedVideoNetwork> network;
  GameObject* container = nullptr;
  InfoBox* box = nullptr;
  ImageDataPtr owl;
  Ref<UIImageButton> tile;
};

TEST_F(UnlockByVideoTest, TheEarnedRewardKeepsThePictureUnlockedAndOpensIt) {
  UnlockPopup::Instance()->WatchAd();
  EXPECT_EQ(network->video.shows, 1);
  EXPECT_TRUE(owl->locked) << "nothing is granted before the reward";
  network->video.Reward();
  network->video.Close();
  // The reward runs in the ad manager's frame step; the scene changes at
  // the end of that frame.
  Frames();
  EXPECT_FALSE(owl->locked);
  EXPECT_EQ(storage().unlockedImages, std::vector<std::string>{"owl"});
  ASSERT_TRUE(Files::Exists(storage().UNLOCK_DATA_PATH));
  EXPECT_EQ(SceneName(), "SampleScene");
  EXPECT_EQ(storage().imageData, owl);
  // The list a restart reads holds the ID.
  const std::string saved = Files::ReadAllText(storage().UNLOCK_DATA_PATH).value_or("");
  EXPECT_NE(saved.find("owl"), std::string::npos);
}

TEST_F(UnlockByVideoTest, AnUnlockThatCannotBeStoredIsToldKeptForTheRunAndStaysInTheMenu) {
  // A folder where the unlock file should be: it cannot be written.
  ASSERT_TRUE(Files::CreateDirectory(storage().UNLOCK_DATA_PATH));
  UnlockPopup::Instance()->WatchAd();
  network->video.Reward();
  network->video.Close();
  Frames(2);
  EXPECT_FALSE(owl->locked);
  EXPECT_FALSE(tile->lockObject->activeSelf());
  EXPECT_EQ(storage().unlockedImages, std::vector<std::string>{"owl"});
  EXPECT_EQ(SceneName(), kMenu) << "the player reads the message first";
  ASSERT_TRUE(box->gameObject().activeSelf());
  std::string shown = box->infoText->text();  // broken into lines to fit the box
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  EXPECT_EQ(shown, InfoMessages::kUnlockNotSaved);
}

class UnlockWithoutVideoTest : public UnlockByVideoTest {
 protected:
  UnlockWithoutVideoTest() { videoReady = false; }
};

TEST_F(UnlockWithoutVideoTest, ThePictureStaysLockedAndThePopupOpen) {
  UnlockPopup::Instance()->WatchAd();
  Frames(3);
  EXPECT_EQ(network->video.shows, 0);
  EXPECT_TRUE(owl->locked);
  EXPECT_TRUE(tile->lockObject->activeSelf());
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(SceneName(), kMenu);
  EXPECT_TRUE(storage().unlockedImages.empty());
}

}  // namespace
}  // namespace velmora::testing
