#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "frame/info_box.h"
#include "frame/singleton_execution_manager.h"
#include "platform/device/rewarded_video_fake.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace velmora::testing {

// An info box as the app builds it: a hidden popup with a message label.
inline InfoBox* AddInfoBox(Scene& scene) {
  GameObject* root = scene.CreateRoot("InfoBox");
  InfoBox* box = root->AddComponent<InfoBox>();
  box->infoText = root->CreateChild("Message")->AddComponent<Text>();
  root->SetActive(false);
  return box;
}

// A start-up scene holding the ad manager and an info box, on a fake ad
// network that the test drives.
class AdScene : public ::testing::Test {
 protected:
  AdScene() {
    Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts");
  }
  ~AdScene() override { engine.reset(); }

  void Boot(bool useTestAds = false) {
    engine = std::make_unique<Engine>();
    if (withNetwork) engine->services().Provide<RewardedVideoNetwork>(network_);
    engine->RegisterScene("SplashScene", [=, this](Scene& scene) {
      AdManager* manager = scene.CreateRoot("AdManager")->AddComponent<AdManager>();
      manager->useTestAds = useTestAds;
      AddInfoBox(scene);
    });
    SingletonExecutionManager::Install(*engine);
    ASSERT_TRUE(engine->Boot("SplashScene"));
    Frame();
    ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
  }
  bool InfoShows(const std::string& message) const {
    InfoBox* box = InfoBox::Instance();
    if (!box || !box->gameObject().activeSelf() || !box->infoText) return false;
    // The box breaks its message into lines that fit.
    std::string shown = box->infoText->text();
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return shown == message;
  }

  bool withNetwork = true;  // false: a run that left the video network out
  std::shared_ptr<FakeRewardedVideoNetwork> network_ = std::make_shared<FakeRewardedVideoNetwork>();
  FakeRewardedVideo& video = network_->video;
  std::unique_ptr<Engine> engine;
  AdManager* ads = nullptr;
};

}  // namespace velmora::testing
