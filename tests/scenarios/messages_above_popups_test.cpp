// With no video ready, the apology is drawn above the popup that asked for
// the video, in the menu and in the game scene: read from the pixels of the
// headless frame, not from the box's state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>
#include <string>

#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "library/ui_image_button.h"
#include "platform/core/settings.h"
#include "platform/device/rewarded_video_fake.h"
#include "platform/ui/ui.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class MessagesAbovePopupsTest : public AppSessionTest {
 protected:
  // A shown locked tile, scrolled into its page's view where a tap reaches it.
  void FindLocked(GameObject& object, GameObject*& found) {
    if (found || !object.activeInHierarchy()) return;
    if (UIImageButton* tile = object.GetComponent<UIImageButton>(); tile && tile->imageData && tile->imageData->locked) {
      for (GameObject* up = object.parent(); up; up = up->parent())
        if (ScrollRect* scroll = up->GetComponent<ScrollRect>()) {
          scroll->ScrollToShow(*RectTransform::Of(object));
          Frames(2);
          break;
        }
      found = &object;
      return;
    }
    for (const auto& child : object.children()) FindLocked(*child, found);
  }
  MessagesAbovePopupsTest() : AppSessionTest({}, kWidth, kHeight) {}
  // A network that never has a video ready.
  void SetUp() override {
    engine.services().Provide<RewardedVideoNetwork>(network);
    AppSessionTest::SetUp();
  }
  std::shared_ptr<FakeRewardedVideoNetwork> network = std::make_shared<FakeRewardedVideoNetwork>();

  // The info box's OK button shows in its own colour at its centre, in
  // the frame just drawn.
  void ExpectTheApologyOnTop() {
    InfoBox* box = InfoBox::Instance();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->gameObject().activeInHierarchy());
    EXPECT_EQ(box->infoText->text().find("We are sorry"), 0u);
    GameObject* ok = box->gameObject().Find("OkButton");
    ASSERT_NE(ok, nullptr);
    const Rect r = RectTransform::Of(*ok)->ScreenRect(nullptr);
    const Color expected = ok->GetComponent<Image>()->color();
    // A little left of the label, inside the button.
    const Color shown = backend->PixelAt(static_cast<int>(r.x + r.width * 0.1f),
                                         kHeight - 1 - static_cast<int>(r.y + r.height * 0.5f));
    EXPECT_NEAR(shown.r, expected.r, 0.03f);
    EXPECT_NEAR(shown.g, expected.g, 0.03f);
    EXPECT_NEAR(shown.b, expected.b, 0.03f);

    // The message's glyphs are seen: its area changes when the box closes.
    GameObject* message = box->gameObject().Find("Message");
    ASSERT_NE(message, nullptr);
    const Rect area = RectTransform::Of(*message)->ScreenRect(nullptr);
    const std::vector<Color> before = Pixels(area);
    box->HidePopup();
    Frames(1);
    const std::vector<Color> after = Pixels(area);
    int changed = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
      if (std::abs(before[i].r - after[i].r) + std::abs(before[i].g - after[i].g) + std::abs(before[i].b - after[i].b) >
          0.1f)
        ++changed;
    EXPECT_GT(changed, 200) << "the message is drawn on top";
  }
  std::vector<Color> Pixels(const Rect& r) {
    std::vector<Color> pixels;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x)
        pixels.push_back(backend->PixelAt(x, kHeight - 1 - y));
    return pixels;
  }
};

TEST_F(MessagesAbovePopupsTest, TheApologyShowsAboveTheUnlockPopup) {
  ReachMenu();
  // Any locked picture of the library.
  GameObject* locked = nullptr;
  for (const char* tab : {"PopularTab", "NewTab", "AnimalsTab", "FoodTab"}) {
    if (GameObject* t = engine.activeScene().Find(tab)) Run("tap " + ScriptPointOf(*t) + "\nwait 2\n");
    for (const auto& root : engine.activeScene().roots()) FindLocked(*root, locked);
    if (locked) break;
  }
  ASSERT_NE(locked, nullptr) << "the library has a locked picture";
  Run("tap " + ScriptPointOf(*locked) + "\nwait 2\n");
  ASSERT_TRUE(engine.activeScene().Find("UnlockPopup")->activeInHierarchy());
  Tap("WatchButton");
  Frames(2);
  ExpectTheApologyOnTop();
}

TEST_F(MessagesAbovePopupsTest, TheApologyShowsAboveARefillPopup) {
  Settings::SetInt("FloodFill", 0);
  ReachMenu();
  Tap("Tile:sample-cottage");
  for (int i = 0; i < 10 && SceneName() != kGameScene; ++i) Frames();
  Frames(3);
  Tap("FloodFillButton");
  Frames(2);
  ASSERT_TRUE(engine.activeScene().Find("GetFloodFillPopup")->activeInHierarchy());
  Tap("WatchButton");
  Frames(2);
  ExpectTheApologyOnTop();
}

}  // namespace
}  // namespace velmora::testing
