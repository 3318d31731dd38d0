/*
 * Drives the loading overlay frame by frame and reads back its visibility, its bar and its open
 * and close events. The scene builder wires the overlay to its label and bar, and the fixture then
 * counts the events. Tests call Show from inside a frame, as game code would, and step the engine
 * to let the timer run. The overlay goes away once two things have happened: the minimum time has
 * passed and Close was called after the latest Show.
 */
#include "frame/loading_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/persistent_canvas.h"
#include "frame_scene.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

// A scene that holds the overlay as the app does: hidden, on a persistent
// canvas, with a label and a bar.
class LoadingScreenTest : public FrameSceneTest {
 protected:
  void SetUp() override {
    // The builder runs during Boot, so the three references are null until then and the event
    // subscriptions have to come after it.
    Scene("Start", [this](velmora::Scene& s) {
      GameObject* canvas = s.CreateRoot("PersistentCanvas");
      canvas->AddComponent<PersistentCanvas>();
      GameObject* overlay = canvas->CreateChild("LoadingScreen");
      loading = overlay->AddComponent<LoadingScreen>();
      label = overlay->CreateChild("Text")->AddComponent<Text>();
      bar = overlay->CreateChild("Bar")->AddComponent<Image>();
      bar->SetType(ImageType::Filled);
      loading->loadingText = label.get();
      loading->progressImage = bar.get();
      overlay->SetActive(false);
    });
    Scene("Next", [](velmora::Scene& s) { s.CreateRoot("Nothing"); });
    Boot("Start");
    loading->OnOpen.Subscribe([this] { ++opened; });
    loading->OnClose.Subscribe([this] { ++closed; });
    Frame();
  }

  // Reads the overlay's own switch, which is the one Show and the closing step change, whatever
  // the state of the canvas above it.
  bool shown() const { return loading->gameObject().activeSelf(); }
  float progress() const { return bar->fillAmount(); }

  Ref<LoadingScreen> loading;
  Ref<Text> label;
  Ref<Image> bar;
  int opened = 0;
  int closed = 0;
};

TEST_F(LoadingScreenTest, IsTheInstanceAndHiddenWhenTheAppStarts) {
  EXPECT_EQ(LoadingScreen::Instance(), loading.get());
  EXPECT_FALSE(shown());
}

TEST_F(LoadingScreenTest, ShowAndCloseInOneFrameKeepTheOverlayForThatFrameOnly) {
  InFrame([this] {
    // With a minimum time of 0 and Close already called, nothing is left to wait for, yet hiding
    // still takes until the next frame.
    loading->Show(0.0f);
    loading->Close();
  });
  EXPECT_TRUE(shown()) << "drawn at the end of the frame that showed it";
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(progress(), 0.0f);
  Frame();
  EXPECT_FALSE(shown());
  EXPECT_EQ(closed, 1);
}

TEST_F(LoadingScreenTest, MinimumTimeFillsTheBarWithoutEverShowingItFull) {
  // Frames of a quarter second add up exactly: 2 s are eight frames.
  const float dt = 0.25f;
  InFrame(
      [this] {
        loading->Show(2.0f);
        loading->Close();
      },
      dt);
  // The frame that calls Show does not move the bar, so the first reading is 0.
  std::vector<float> bars{progress()};
  int frames = 0;
  // The frame limit ends the loop with a failed check if the overlay never closes.
  while (shown() && frames < 100) {
    Frame(1, dt);
    ++frames;
    if (shown()) bars.push_back(progress());
  }
  // Each step is 0.25 / 2 = 0.125, which a float holds exactly, so the values can be compared for
  // equality. The eighth step would give 1.0, but the overlay closes in that frame instead.
  EXPECT_EQ(bars, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}));
  EXPECT_EQ(frames, 8) << "closes in the frame in which the two seconds are over";
  EXPECT_EQ(closed, 1);
}

TEST_F(LoadingScreenTest, AtSixtyFramesASecondTheBarRisesAndStaysBelowFull) {
  InFrame([this] {
    loading->Show(2.0f);
    loading->Close();
  });
  float last = progress();
  int frames = 0;
  while (shown() && frames < 1000) {
    Frame();
    ++frames;
    // The closing frame leaves the loop before the checks, since the bar need not rise in it.
    if (!shown()) break;
    EXPECT_GT(progress(), last);
    EXPECT_LT(progress(), 1.0f);
    last = progress();
  }
  // 2 s at 60 frames a second are 120 frames. A sixtieth is not exact in a float, so the sum may
  // pass 2 s one frame sooner or later.
  EXPECT_NEAR(frames, 120, 1);
  // The last bar shown is about 119 / 120 = 0.992.
  EXPECT_GT(last, 0.99f);
}

TEST_F(LoadingScreenTest, WithoutCloseTheOverlayStaysAndTheBarKeepsItsLastValue) {
  InFrame([this] { loading->Show(2.0f); }, 0.25f);
  // Eight frames use up the 2 s. The bar stops at 7 x 0.125 = 0.875, because the last step is not
  // shown as full while Close is awaited.
  Frame(8, 0.25f);
  const float last = progress();
  EXPECT_EQ(last, 0.875f);
  Frame(40, 0.25f);
  EXPECT_TRUE(shown());
  EXPECT_EQ(progress(), last);
  EXPECT_EQ(closed, 0);
  loading->Close();
  Frame(1, 0.25f);
  EXPECT_FALSE(shown());
  EXPECT_EQ(closed, 1);
}

TEST_F(LoadingScreenTest, ASecondShowStartsOverAndStopsTheEarlierTimer) {
  InFrame([this] { loading->Show(2.0f); }, 0.25f);
  Frame(3, 0.25f);
  loading->UpdateText("Reading the picture");
  // This Close comes after 0.75 s of the 2 s, so it is noted but the overlay stays up.
  loading->Close();
  ASSERT_EQ(progress(), 0.375f);

  InFrame([this] { loading->Show(2.0f); }, 0.25f);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(progress(), 0.0f);
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(loading->canClose);
  // Only the new timer moves the bar: one step per frame from 0.
  Frame(1, 0.25f);
  EXPECT_EQ(progress(), 0.125f);
  // 5 s more are well past the minimum time, so only the missing Close can keep the overlay up.
  Frame(20, 0.25f);
  EXPECT_TRUE(shown()) << "the earlier Close was cleared by the second Show";
  EXPECT_EQ(closed, 0);
}

TEST_F(LoadingScreenTest, ACloseBeforeItsShowIsLost) {
  loading->Close();
  Frame();
  // Show clears the earlier Close, so the overlay waits for a new one.
  InFrame([this] { loading->Show(0.0f); });
  Frame(10);
  EXPECT_TRUE(shown());
  loading->Close();
  Frame();
  EXPECT_FALSE(shown());
}

TEST_F(LoadingScreenTest, ProgressIsClampedToTheBar) {
  const struct {
    float value;
    float fill;
  } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  // NaN fails every ordered comparison, so it needs a case of its own; it has to come out as an
  // empty bar. The overlay is hidden here, and the bar takes the values all the same.
  for (const auto& c : cases) {
    loading->UpdateProgress(c.value);
    EXPECT_EQ(progress(), c.fill) << "value " << c.value;
  }
}

TEST_F(LoadingScreenTest, OpenAndCloseHandlersRunInSubscriptionOrderAndCanBeRemoved) {
  std::vector<int> calls;
  loading->OnOpen.Subscribe([&] { calls.push_back(1); });
  const int second = loading->OnOpen.Subscribe([&] { calls.push_back(2); });
  loading->OnClose.Subscribe([&] { calls.push_back(3); });
  InFrame([this] {
    loading->Show(0.0f);
    loading->Close();
  });
  Frame();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  loading->OnOpen.Unsubscribe(second);
  calls.clear();
  // No Close this time, so the close handler stays silent and 1 is the only entry.
  InFrame([this] { loading->Show(0.0f); });
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(LoadingScreenTest, StaysUpWithItsTimerWhileTheSceneIsReplaced) {
  Frame();  // the persistent canvas has moved out of the first scene
  InFrame([this] {
    // The timer starts in one scene and has to run on after the other has been entered.
    loading->Show(0.5f);
    engine.LoadScene("Next");
  });
  EXPECT_EQ(engine.activeScene().name(), "Next");
  EXPECT_TRUE(shown());
  EXPECT_EQ(LoadingScreen::Instance(), loading.get());
  loading->Close();  // what the entered scene's start step does
  // One second, twice the minimum time.
  Frame(60);
  EXPECT_FALSE(shown());
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace velmora::testing
