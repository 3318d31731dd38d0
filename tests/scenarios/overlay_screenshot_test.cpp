// Reads back pixels of headless frames: the on-screen log, the info box and
// the loading overlay are drawn where and as they should be.
#include <gtest/gtest.h>

#include <string>

#include "app_session.h"
#include "frame/debug_screen.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

// Drives the app headless at a fixed 540 x 960 and judges what was drawn by pixel colour. The
// fixture looks up a UI object by name, takes its screen rectangle and samples the rendered frame
// there through the backend. The tests compare those samples with thresholds, theme colours or a
// brightness read earlier at the same point. A change to the UI needs a frame to be drawn before
// its pixels can be sampled.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct PixelCounts {
  int red = 0;    // the error colour
  int white = 0;  // the message colour
  int total = 0;
};

class ScreenshotTest : public AppSessionTest {
 protected:
  ScreenshotTest() : AppSessionTest(SceneOptions{.debugOverlay = true}, kWidth, kHeight) {}

  // The screen rectangle of an object of the active scene or the persistent area.
  Rect ScreenRectOf(const std::string& name) {
    // The active scene is searched first, so a name present in both places resolves to the scene's
    // object.
    GameObject* object = engine.activeScene().Find(name);
    if (!object) object = engine.persistentArea().Find(name);
    // An ASSERT cannot be used in a function that returns a value, so a missing object records a
    // failure and yields an empty rectangle.
    EXPECT_NE(object, nullptr) << name;
    return object ? RectTransform::Of(*object)->ScreenRect(nullptr) : Rect{};
  }
  // Counts red and white pixels of the last frame inside a screen rectangle
  // (bottom-left origin, as the rectangles of the UI are).
  PixelCounts Count(const Rect& r) {
    PixelCounts counts;
    // The bounds are truncated and pulled in by a pixel to keep neighbouring pixels out: x = 10.6
    // with width 20 visits 11 to 28. An empty rectangle visits nothing.
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x) {
        // Rectangles count y from the bottom and PixelAt counts rows from the top, so y = 0 reads
        // row 959.
        const Color c = backend->PixelAt(x, kHeight - 1 - y);
        ++counts.total;
        // Blended glyph edges such as (0.5, 0.1, 0.1) pass neither test, so only nearly pure
        // colours are counted.
        if (c.r > 0.8f && c.g < 0.3f && c.b < 0.3f) ++counts.red;
        if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++counts.white;
      }
    return counts;
  }
  static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }
  Color At(Vector2 screen) {
    return backend->PixelAt(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }
};

TEST_F(ScreenshotTest, TheLogShowsAnErrorInRedAndAMessageInWhite) {
  ReachMenu();
  DebugScreen* overlay = DebugScreen::Instance();
  ASSERT_NE(overlay, nullptr);
  // Echoing is off just while the deliberate error is logged, then goes back to warnings.
  Log::SetEcho(Log::Echo::None);
  Log::Error("Picture could not be read");
  Log::Info("Picture loaded");
  Log::SetEcho(Log::Echo::Warnings);
  Frames();
  // The two lines are fetched by index next, error first as it was logged first, so any other
  // count must stop the test here.
  ASSERT_EQ(overlay->content->childCount(), 2u);
  const Rect errorLine = RectTransform::Of(*overlay->content->child(0))->ScreenRect(nullptr);
  const Rect messageLine = RectTransform::Of(*overlay->content->child(1))->ScreenRect(nullptr);

  const PixelCounts error = Count(errorLine);
  EXPECT_GT(error.red, 40) << "the error's glyphs are red";
  EXPECT_EQ(error.white, 0);
  const PixelCounts message = Count(messageLine);
  EXPECT_GT(message.white, 40) << "the message's glyphs are white";
  EXPECT_EQ(message.red, 0);
  // Behind the lines the panel is dark, so white text reads on the light app.
  const Rect panel = ScreenRectOf("Log");
  EXPECT_LT(Brightness(At({panel.x + panel.width - 8.0f, panel.y + panel.height * 0.5f})), 0.35f);
}

TEST_F(ScreenshotTest, TheInfoBoxIsDrawnAboveTheMenuOverADimmedScreen) {
  ReachMenu();
  const Vector2 corner{10.0f, 400.0f};
  // Has to be read before the box opens, as it is the reference for the dimming.
  const float menuBrightness = Brightness(At(corner));
  InfoBox::Instance()->Show(InfoMessages::kHowToPlay);
  Frames();
  const Rect card = ScreenRectOf("Card");
  const Rect message = ScreenRectOf("Message");
  EXPECT_LT(Brightness(At(corner)), menuBrightness - 0.2f) << "the screen behind the popup is dimmed";
  const Color cardFill = At({card.x + 12.0f, card.y + card.height * 0.5f});
  EXPECT_GT(Brightness(cardFill), 0.97f) << "a white card";
  int dark = 0;
  // The card's fill is above 0.97, so pixels below 0.4 within the message rectangle come from the
  // text.
  for (int y = static_cast<int>(message.y); y < static_cast<int>(message.y + message.height); ++y)
    for (int x = static_cast<int>(message.x); x < static_cast<int>(message.x + message.width); ++x)
      dark += Brightness(At({static_cast<float>(x), static_cast<float>(y)})) < 0.4f ? 1 : 0;
  EXPECT_GT(dark, 200) << "the message is written on the card";
  const Rect ok = ScreenRectOf("OkButton");
  const Color button = At({ok.x + ok.width * 0.5f, ok.y + 6.0f});
  EXPECT_NEAR(button.b, Theme::kAccent.b, 0.05f);
  EXPECT_NEAR(button.r, Theme::kAccent.r, 0.05f);
}

TEST_F(ScreenshotTest, TheLoadingOverlayCoversTheFirstFrameOfTheMenuAndThenGoes) {
  ReachMenu();
  const Vector2 corner{10.0f, 400.0f};
  const float menuBrightness = Brightness(At(corner));
  Tap("Tile:sample-cottage");
  Frames();
  Tap("BackButton");
  ASSERT_EQ(SceneName(), kMenuScene);
  // No frame is stepped between the tap and these checks, because the next one takes the overlay
  // away, as the end of the test shows.
  ASSERT_TRUE(OverlayShown());
  EXPECT_LT(Brightness(At(corner)), menuBrightness - 0.2f);
  const Rect track = ScreenRectOf("ProgressTrack");
  EXPECT_NEAR(At({track.x + track.width * 0.5f, track.y + track.height * 0.5f}).r, Theme::kSurfaceMuted.r, 0.03f)
      << "an empty bar";
  Frames();
  EXPECT_FALSE(OverlayShown());
  EXPECT_NEAR(Brightness(At(corner)), menuBrightness, 0.01f);
}

}  // namespace
}  // namespace velmora::testing
