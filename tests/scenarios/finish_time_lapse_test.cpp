// The finish screen plays the painting back, read from the headless
// screen: grey first, then the pixels in the order they were painted, all
// of it within four seconds, a burst of the picture's colours, and the
// preview at the end; a tap skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/fading_notice.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "gamescene/celebration_burst.h"
#include "gamescene/finish_screen.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/time_lapse_player.h"
#include "platform/device/gallery_fake.h"
#include "platform/render/software_renderer.h"
#include "platform/ui/rect_transform.h"
#include "tests/scenarios/painting_replay_fixture.h"
#include "tests/scenarios/screen_size_param.h"

namespace velmora::testing {
namespace {

class FinishTimeLapseTest : public PaintingReplayTest {
 protected:
  explicit FinishTimeLapseTest(int width = 540, int height = 960) : PaintingReplayTest(width, height) {}
  void SetUp() override {
    engine.services().Provide<Gallery>(gallery);
    PaintingReplayTest::SetUp();
  }

  // Taps every pixel, B first (the selected colour), then A; the last tap
  // is pressed and released a frame at a time, and the frame in which the
  // finish screen first shows is the one left on the screen.
  void PaintEverything() {
    std::vector<PixelPosition> last;
    for (const char kind : {'B', 'A'})
      for (int y = kH - 1; y >= 0; --y)
        for (int x = 0; x < kW; ++x)
          if (KindAt(x, y) == kind) order.push_back({x, y});
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      ASSERT_EQ(Run("tap " + Cell(order[i].x, order[i].y) + "\nwait 1\n"), 0);
    const PixelPosition final = order.back();
    for (const char* step : {"down ", "up "}) {
      ASSERT_EQ(Run(std::string(step) + Cell(final.x, final.y) + "\n"), 0);
      if (FinishShown()) return;
    }
    FAIL() << "the finish screen did not open";
  }
  bool FinishShown() {
    GameObject* panel = engine.activeScene().Find("FinishScreen");
    return panel && panel->activeInHierarchy();
  }
  FinishScreen& Screen() { return *engine.activeScene().Find("FinishScreen")->GetComponent<FinishScreen>(); }

  // The screen colour at the middle of each picture cell, in painting
  // order: of the full-screen reveal while it plays, else of the card.
  std::vector<Color> CellsOnScreen() {
    const char* shown = Screen().revealing() ? "RevealImage" : "FinishImage";
    const Rect r = RectTransform::Of(*engine.activeScene().Find(shown))->ScreenRect(nullptr);
    const float cell = std::min(r.width / kW, r.height / kH);  // the picture keeps its aspect
    const float left = r.x + (r.width - cell * kW) * 0.5f;
    const float bottom = r.y + (r.height - cell * kH) * 0.5f;
    std::vector<Color> out;
    for (const PixelPosition& p : order) {
      const int x = static_cast<int>(left + (p.x + 0.5f) * cell);
      const int y = static_cast<int>(bottom + (p.y + 0.5f) * cell);
      out.push_back(backend->PixelAt(x, backend->height() - 1 - y));
    }
    return out;
  }
  static bool Grey(const Color& c) {
    return std::abs(c.r - c.g) < 0.02f && std::abs(c.g - c.b) < 0.02f;
  }
  Color TrueColor(std::size_t step) const { return KindAt(order[step].x, order[step].y) == 'A' ? kA : kB; }
  static bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
  }
  // How many cells show their own colour; fails unless they are the first
  // ones painted and every other cell is grey.
  std::size_t ColouredPrefix() {
    const std::vector<Color> cells = CellsOnScreen();
    std::size_t coloured = 0;
    while (coloured < cells.size() && Near(cells[coloured], TrueColor(coloured))) ++coloured;
    for (std::size_t i = coloured; i < cells.size(); ++i)
      EXPECT_TRUE(Grey(cells[i])) << "step " << i << " is neither painted in order nor grey";
    return coloured;
  }
  bool SparksShown() {
    const CelebrationBurst* burst = Screen().GetComponent<CelebrationBurst>();
    return std::any_of(burst->sparks.begin(), burst->sparks.end(),
                       [](const Ref<Image>& s) { return s && s->gameObject().activeInHierarchy(); });
  }

  std::shared_ptr<FakeGallery> gallery = std::make_shared<FakeGallery>();
  std::vector<PixelPosition> order;
};

TEST_F(FinishTimeLapseTest, GreyFirstThenInPaintingOrderThenABurstAndThePreviewAtTheEnd) {
  OpenPicture();
  PaintEverything();
  EXPECT_EQ(ColouredPrefix(), 0u) << "the first frame is the grey picture";

  // Frame by frame the painted cells grow in painting order, all within
  // four seconds.
  std::size_t before = 0;
  bool grewInSteps = false;
  int frames = 0;
  for (; frames < 240 && before < order.size(); ++frames) {
    Frames();
    const std::size_t now = ColouredPrefix();
    EXPECT_GE(now, before);
    grewInSteps = grewInSteps || (now > before && now < order.size());
    before = now;
  }
  EXPECT_EQ(before, order.size()) << "every cell is in colour within four seconds";
  EXPECT_TRUE(grewInSteps);
  EXPECT_GT(frames, 30) << "long enough to be seen";

  // The painting keeps its last frame until its time is over.
  for (int i = 0; i < 30 && Screen().timeLapsePlayer->painting(); ++i) Frames();
  EXPECT_FALSE(Screen().timeLapsePlayer->painting());
  Frames();
  EXPECT_TRUE(SparksShown()) << "the celebration follows the painting";
  Frames(static_cast<int>(CelebrationBurst::kSeconds * 60) + 2);
  EXPECT_FALSE(SparksShown());
  EXPECT_FALSE(Screen().timeLapsePlayer->playing());
  // The last frame: the preview itself, every cell in its colour.
  const std::vector<Color> cells = CellsOnScreen();
  for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_TRUE(Near(cells[i], TrueColor(i))) << i;
  const RasterPtr shown = Screen().finishImage->texture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->format(), PixelFormat::RGBA32);
  EXPECT_EQ(shown->width(), kW);
}

TEST_F(FinishTimeLapseTest, ATapOnThePictureSkipsToTheEnd) {
  OpenPicture();
  PaintEverything();
  Frames(10);
  ASSERT_LT(ColouredPrefix(), order.size());
  Tap("ReplayTapArea");
  EXPECT_EQ(ColouredPrefix(), order.size());
  EXPECT_FALSE(SparksShown());
  EXPECT_FALSE(Screen().timeLapsePlayer->playing());
  EXPECT_TRUE(FinishShown());
}

TEST_F(FinishTimeLapseTest, TheLastCellPlaysItFullScreenThenTheCardComesAndSavesTheFinishedPicture) {
  OpenPicture();
  PaintEverything();
  Frames(5);
  // Full screen: the reveal's picture is larger than the card's preview,
  // and the card waits.
  const Rect big = RectTransform::Of(*engine.activeScene().Find("RevealImage"))->ScreenRect(nullptr);
  const Rect small = RectTransform::Of(*engine.activeScene().Find("FinishImage"))->ScreenRect(nullptr);
  EXPECT_GT(big.width, small.width * 1.2f);
  EXPECT_TRUE(Screen().revealing());
  EXPECT_FALSE(engine.activeScene().Find("SaveButton")->activeInHierarchy());
  Tap("ReplayTapArea");
  Tap("SaveButton");
  ASSERT_EQ(gallery->requests.size(), 1u);
  EXPECT_EQ(gallery->requests[0].fileName, "image.png");
  Frames();
  EXPECT_EQ(ColouredPrefix(), order.size()) << "the screen shows the saved, finished picture";

  Tap("SaveReplayButton");
  ASSERT_EQ(gallery->requests.size(), 2u);
  EXPECT_EQ(gallery->requests[1].album, "Velmora");
  EXPECT_EQ(gallery->requests[1].fileName, "replay.gif");
  EXPECT_EQ(std::string(gallery->requests[1].png.begin(), gallery->requests[1].png.begin() + 6), "GIF89a");
  EXPECT_EQ(FadingNotice::Instance()->text().find("Replay saved"), 0u);
  EXPECT_TRUE(FadingNotice::Instance()->shown());

  // Replay: the time-lapse again, full screen, from grey.
  Tap("ReplayButton");
  EXPECT_TRUE(Screen().revealing());
  EXPECT_EQ(ColouredPrefix(), 0u);
  for (int i = 0; i < 300 && Screen().revealing(); ++i) Frames();
  EXPECT_FALSE(Screen().revealing());
  EXPECT_TRUE(engine.activeScene().Find("SaveButton")->activeInHierarchy());
}

TEST_F(FinishTimeLapseTest, AReplayTheGalleryCannotKeepIsToldAndTheFinishScreenStays) {
  OpenPicture();
  PaintEverything();
  gallery->outcome = FakeGallery::Outcome::Failed;
  Tap("ReplayTapArea");
  Tap("SaveReplayButton");
  std::string text = InfoBox::Instance()->infoText->text();
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_EQ(text, InfoMessages::kReplaySaveFailed);
  EXPECT_TRUE(FinishShown());
  EXPECT_TRUE(Files::Exists(ReplayPath())) << "the replay kept beside the progress is untouched";
}

TEST_F(FinishTimeLapseTest, FinishingBeforePaintingShowsTheStillPictureAndHasNoReplayToSave) {
  OpenPicture();
  Tap("FinishNowButton");
  Frames();
  Tap("FinishButton");
  Frames();
  ASSERT_TRUE(FinishShown());
  EXPECT_FALSE(Screen().timeLapsePlayer->playing()) << "nothing to play: the preview stays still";
  EXPECT_TRUE(Screen().timeLapse().empty());
  Tap("SaveReplayButton");
  std::string text = InfoBox::Instance()->infoText->text();
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_EQ(text, InfoMessages::kNoReplay);
  EXPECT_TRUE(gallery->requests.empty());
}

TEST_F(FinishTimeLapseTest, EachFrameRedrawnOnlyWhereThePaintingChangedEqualsTheWholeFrameDrawnAnew) {
  OpenPicture();
  PaintEverything();
  auto& renderer = static_cast<SoftwareRenderer&>(backend->renderer());
  int partial = 0;
  for (int frame = 0; frame < 120 && Screen().timeLapsePlayer->painting(); ++frame) {
    Frames();
    partial += renderer.stats().partial;
    const RasterPtr kept = backend->ReadFrame();
    renderer.Forget();  // forget the kept frame: the next one is drawn whole
    backend->RenderNow();
    ASSERT_FALSE(renderer.stats().partial);
    const RasterPtr whole = backend->ReadFrame();
    ASSERT_TRUE(std::equal(kept->RawBytes().begin(), kept->RawBytes().end(), whole->RawBytes().begin()))
        << "frame " << frame;
  }
  EXPECT_GT(partial, 10) << "the time-lapse frames are drawn in part";
  EXPECT_EQ(ColouredPrefix(), order.size());
}

// "Tap to skip" under the full-screen reveal at every screen shape: shown
// while it plays, drawn on the screen beside (not over) the picture, and
// gone once it is skipped.
class RevealHintTest : public FinishTimeLapseTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  RevealHintTest() : FinishTimeLapseTest(GetParam().width, GetParam().height) {}
  static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& object : dump["objects"])
      if (object["name"] == name) return &object;
    return nullptr;
  }
  static Rect RectOf(const nlohmann::json& rect) {
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
  }
};

TEST_P(RevealHintTest, TheRevealSaysATapSkipsItUnderThePicture) {
  OpenPicture();
  PaintEverything();
  Frames(5);
  ASSERT_TRUE(Screen().revealing());
  const nlohmann::json dump = Dump();
  const nlohmann::json* hint = Object(dump, "SkipHint");
  const nlohmann::json* picture = Object(dump, "RevealImage");
  ASSERT_TRUE(hint && picture);
  EXPECT_EQ((*hint)["text"], "Tap to skip");
  const Rect glyphs = RectOf((*hint)["textRect"]);
  const Rect shown = RectOf((*picture)["rect"]);
  const float width = static_cast<float>(GetParam().width);
  const float height = static_cast<float>(GetParam().height);
  EXPECT_GE(glyphs.x, 0.0f);
  EXPECT_LE(glyphs.x + glyphs.width, width);
  EXPECT_LE(glyphs.y + glyphs.height, height) << "on the screen";
  EXPECT_GE(glyphs.y, shown.y + shown.height) << "under the picture, not over it";
  EXPECT_GE(glyphs.height, height / 100.0f) << "large enough to read";
  // Its letters are drawn: dark pixels on the reveal's light ground.
  backend->RenderNow();
  int ink = 0;
  for (int y = static_cast<int>(glyphs.y); y < static_cast<int>(glyphs.y + glyphs.height); ++y)
    for (int x = static_cast<int>(glyphs.x); x < static_cast<int>(glyphs.x + glyphs.width); ++x) {
      const Color c = backend->PixelAt(x, y);
      ink += (c.r + c.g + c.b) / 3.0f < 0.6f;
    }
  EXPECT_GT(ink, 20);

  Tap("ReplayTapArea");
  Frames(2);
  EXPECT_FALSE(engine.activeScene().Find("SkipHint")->activeInHierarchy()) << "the card has come";
  // The card's Replay plays it full screen again, with the hint.
  Tap("ReplayButton");
  EXPECT_TRUE(engine.activeScene().Find("SkipHint")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Screens, RevealHintTest,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{1080, 1920}, ScreenSize{1280, 720}), Name);

TEST(TimeLapsePlayerTest, PaintingTakesAtMostFourSecondsWhateverThePictureSize) {
  for (const std::size_t steps : {std::size_t{1}, std::size_t{20}, std::size_t{128 * 128}, std::size_t{256 * 256}}) {
    EXPECT_LE(TimeLapsePlayer::PaintSeconds(steps), 4.0f) << steps;
    EXPECT_GE(TimeLapsePlayer::PaintSeconds(steps), 1.0f) << steps;
  }
}

}  // namespace
}  // namespace velmora::testing
