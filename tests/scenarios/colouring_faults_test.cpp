// Faults of the colouring loop found in play, each played with real input
// through the scripted runner and read back from the screen dump: a drag
// that finishes a colour stays a paint drag, a flick shows no wrong-colour
// mark, number keys pick by the swatch's number and the palette follows
// the selection, the farthest zoom brings the whole picture back, the last
// deleted work shows the empty state at once, the library's wheel scrolls a
// row per three notches, every colour is reachable in landscape, and small
// screens keep captions and numbers readable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gamescene/cell_marks.h"
#include "painting/camera_controller.h"
#include "platform/headless/headless_input.h"
#include "platform/scene/depth_first.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "support/test_pictures.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  float centreX() const { return x + w * 0.5f; }
  float centreY() const { return y + h * 0.5f; }
  bool Inside(const Box& o, float slack = 0.5f) const {
    return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack && bottom() <= o.bottom() + slack;
  }
};
Box BoxOf(const nlohmann::json& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }

std::vector<Box> Boxes(const nlohmann::json& dump, const std::string& name) {
  std::vector<Box> boxes;
  for (const auto& o : dump["objects"])
    if (o["name"] == name) boxes.push_back(BoxOf(o["rect"]));
  return boxes;
}

// A picture of `colours` colours in vertical stripes of `side / colours`
// columns (the last stripe takes the rest), each colour its own hue.
RasterPtr StripedPicture(int side, int colours) {
  RasterPtr picture = Raster::Create(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      const int k = std::min(colours - 1, x * colours / side);
      const float t = static_cast<float>(k) / static_cast<float>(colours);
      picture->SetPixel(x, y, Color(std::fmod(0.15f + t * 3.0f, 1.0f), 0.2f + 0.6f * t, 0.9f - 0.7f * t, 1.0f));
    }
  return picture;
}

class ColouringFaultsTest : public AppSessionTest {
 protected:
  explicit ColouringFaultsTest(int width = 540, int height = 960) : AppSessionTest({}, width, height), height_(height) {}

  void OpenPicture(RasterPtr picture, const std::string& name = "faults") { PlayNewPicture(std::move(picture), name); }
  Vector3 ViewPosition() { return CameraController::Instance()->CameraPosition(); }
  int Selected() { return TextureManager::Instance()->activeColorIndex + 1; }
  nlohmann::json Report() { return Dump()["picture"]; }
  // The screen point (script coordinates) of a cell.
  std::string At(int x, int y) { return "cell:" + std::to_string(x) + "," + std::to_string(y); }

  int height_;
};

TEST_F(ColouringFaultsTest, ADragThatFinishesAColourPaintsOnAndNeverPansTheView) {
  ReachMenu();
  OpenPicture(ThreeCellsOfOneColour());
  ASSERT_EQ(Selected(), 1);
  Run("tap @ZoomIn\nwait 40\n");
  const Vector3 before = ViewPosition();
  std::string drag = "down " + At(0, 0) + "\nwait 40\n";
  for (int x = 1; x <= 6; ++x) drag += "move " + At(x, 0) + "\nwait 1\n";
  Run(drag + "up " + At(6, 0) + "\nwait 2\n");
  const TextureManager* model = TextureManager::Instance();
  EXPECT_EQ(Selected(), 2);
  for (int x = 3; x <= 6; ++x) EXPECT_TRUE(model->fillMatrix[x][0]) << "cell " << x << " of the next colour";
  EXPECT_FLOAT_EQ(ViewPosition().x, before.x) << "the view did not lurch";
  EXPECT_FLOAT_EQ(ViewPosition().y, before.y);
  EXPECT_EQ(Report()["palette"][1]["remaining"], 57);
}

TEST_F(ColouringFaultsTest, APanShowsNoWrongColourMarkButATapDoes) {
  ReachMenu();
  OpenPicture(ThreeCellsOfOneColour());
  Run("tap @ZoomIn\nwait 40\n");
  // A quick pan that starts on a cell of colour 2 while colour 1 is selected.
  Run("down " + At(5, 5) + "\nmove " + At(3, 5) + "\nup " + At(3, 5) + "\n");
  EXPECT_EQ(CellMarks::Instance()->shownCount(), 0);
  Run("wait 40\ntap " + At(5, 5) + "\n");
  EXPECT_EQ(CellMarks::Instance()->shownCount(), 1);
}

TEST_F(ColouringFaultsTest, NumberKeysPickByTheSwatchNumberAndTwoDigitsMakeOneNumber) {
  ReachMenu();
  OpenPicture(StripedPicture(32, 16));
  ASSERT_EQ(TextureManager::Instance()->colors.size(), 16u);
  Run("key 4\nwait 40\n");
  EXPECT_EQ(Selected(), 4);
  Run("key 1\nkey 5\nwait 40\n");
  EXPECT_EQ(Selected(), 15) << "1 then 5 within half a second";
  Run("key 1\nwait 40\nkey 5\nwait 40\n");
  EXPECT_EQ(Selected(), 5) << "a pause makes two numbers";
  Run("key 1\nkey 7\nwait 40\n");
  EXPECT_EQ(Selected(), 7) << "no colour 17: the second digit stands alone";
  // The palette scrolled to show colour 15 when it was picked.
  Run("key 1\nkey 6\nwait 5\n");
  EXPECT_EQ(Selected(), 16);
  const nlohmann::json dump = Dump();
  const Box palette = Boxes(dump, "PaletteScroll").at(0);
  bool shown = false;
  for (const auto& o : dump["objects"])
    if (o["name"] == "ColorButton" && o.value("active", false)) shown = BoxOf(o["rect"]).Inside(palette);
  EXPECT_TRUE(shown) << "the selected swatch is inside the palette's view";
}

TEST_F(ColouringFaultsTest, AFinishedColoursNumberKeyPicksNothing) {
  ReachMenu();
  OpenPicture(ThreeCellsOfOneColour());
  Run("tap " + At(0, 0) + "\nwait 2\ntap " + At(1, 0) + "\nwait 2\ntap " + At(2, 0) + "\nwait 5\n");
  ASSERT_EQ(Selected(), 2);
  Run("key 1\nwait 40\n");
  EXPECT_EQ(Selected(), 2);
}

TEST_F(ColouringFaultsTest, TheFarthestZoomBringsTheWholePictureBackCentredAndPanningCannotPushItOff) {
  ReachMenu();
  OpenPicture(StripedPicture(32, 6));
  const nlohmann::json fitted = Report();
  const Box whole = BoxOf(fitted["rect"]);
  // Zoom in, pan far towards a corner, then zoom out with a pinch.
  Run("tap @ZoomIn\nwait 40\ndown 100 300\nmove 300 500\nmove 500 700\nup 500 700\nwait 10\n"
      "down2 200 480\nmove2 260 480\nmove2 250 480\nmove2 240 480\nmove2 230 480\nmove2 220 480\nup2 220 480\nwait 5\n");
  // Any number of wheel or key zooms out end at the farthest zoom.
  Run("key minus\nkey minus\nkey minus\nkey minus\nkey minus\nkey minus\nwait 5\n");
  const Box back = BoxOf(Report()["rect"]);
  EXPECT_NEAR(back.centreX(), whole.centreX(), 1.0f);
  EXPECT_NEAR(back.centreY(), whole.centreY(), 1.0f);
  EXPECT_NEAR(back.w, whole.w, 1.0f);
  // A drag at the farthest zoom moves nothing.
  Run("down 270 480\nmove 400 300\nmove 500 200\nup 500 200\nwait 5\n");
  const Box still = BoxOf(Report()["rect"]);
  EXPECT_NEAR(still.x, whole.x, 0.5f);
  EXPECT_NEAR(still.y, whole.y, 0.5f);
}

TEST_F(ColouringFaultsTest, SwatchesShowTheCellsLeftAndATrackUnderTheirBar) {
  ReachMenu();
  OpenPicture(ThreeCellsOfOneColour());
  Run("tap " + At(0, 0) + "\nwait 3\n");
  const nlohmann::json dump = Dump();
  std::vector<std::string> left;
  for (const auto& o : dump["objects"])
    if (o["name"] == "CellsLeft") left.push_back(o["text"]);
  EXPECT_EQ(left, (std::vector<std::string>{"2", "61"}));
  EXPECT_EQ(Boxes(dump, "ProgressTrack").size(), 2u);
  // The empty track shows on the white palette: its pixels differ from the panel's.
  const Box track = Boxes(dump, "ProgressTrack").at(1);
  const Color inside = backend->PixelAt(static_cast<int>(track.centreX()), static_cast<int>(track.centreY()));
  const Color panel = backend->PixelAt(static_cast<int>(track.centreX()), static_cast<int>(track.y - 6));
  EXPECT_GT(std::fabs(inside.r - panel.r) + std::fabs(inside.g - panel.g) + std::fabs(inside.b - panel.b), 0.25f);
}

TEST_F(ColouringFaultsTest, DeletingTheLastWorkShowsTheEmptyStateAtOnce) {
  ReachMenu();
  OpenPicture(ThreeCellsOfOneColour(), "only-work");
  Run("tap " + At(0, 0) + "\nwait 3\ntap @BackButton\nwait 10\ntap @MyWorksButton\nwait 3\n");
  ASSERT_FALSE(Boxes(Dump(), "Work:only-work.jpg").empty());
  Run("tap @DeleteButton\nwait 2\n");
  // The question, then its yes.
  const nlohmann::json asked = Dump();
  std::string yes;
  for (const auto& o : asked["objects"])
    if (o["name"].get<std::string>().find("Delete") != std::string::npos && o["name"] != "DeleteButton" &&
        o.value("interactable", false))
      yes = o["name"];
  ASSERT_FALSE(yes.empty());
  Run("tap @" + yes + "\nwait 1\n");
  const nlohmann::json after = Dump();
  EXPECT_TRUE(Boxes(after, "Work:only-work.jpg").empty());
  bool emptyShown = false;
  for (const auto& o : after["objects"])
    if (o["name"] == "Title" && o.value("text", "") == "Nothing started yet") emptyShown = true;
  EXPECT_TRUE(emptyShown) << "the empty state shows without switching tabs";
}

TEST_F(ColouringFaultsTest, ThreeWheelNotchesScrollTheLibraryByOneRow) {
  ReachMenu();
  Run("wait 2\n");
  // The top of a tile of the third row before the wheel turns, found by name.
  std::string tracked;
  auto tileTop = [&](const nlohmann::json& dump, float below = 0.0f) {
    for (const auto& o : dump["objects"]) {
      const std::string name = o["name"];
      if (name.rfind("Tile:", 0) != 0) continue;
      if (tracked.empty() && BoxOf(o["rect"]).y > below) tracked = name;
      if (name == tracked) return BoxOf(o["rect"]).y;
    }
    return 1e9f;
  };
  auto rowStep = [&](const nlohmann::json& dump) {
    std::vector<float> tops;
    for (const auto& o : dump["objects"])
      if (o["name"].get<std::string>().rfind("Tile:", 0) == 0) tops.push_back(BoxOf(o["rect"]).y);
    std::sort(tops.begin(), tops.end());
    for (float t : tops)
      if (t > tops.front() + 1.0f) return t - tops.front();
    return 0.0f;
  };
  const nlohmann::json before = Dump();
  const float row = rowStep(before);
  ASSERT_GT(row, 0.0f);
  float top = 1e9f;
  for (const auto& o : before["objects"])
    if (o["name"].get<std::string>().rfind("Tile:", 0) == 0) top = std::min(top, BoxOf(o["rect"]).y);
  const float third = tileTop(before, top + 1.5f * row);
  Run("move 270 600\n");
  for (int notch = 0; notch < 3; ++notch) {
    backend->input().AddWheel(-1.0f);
    Frames();
  }
  Frames(2);
  EXPECT_NEAR(third - tileTop(Dump()), row, 2.0f);
}

// The finish card's close control, Escape and Done are one way out.
class FinishCardExitTest : public ColouringFaultsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FinishCardExitTest, LeavesForTheMenuLikeTheOthersAndAnUnpaintedPictureIsNotCalledFinished) {
  ReachMenu();
  OpenPicture(ThreeCellsOfOneColour());
  Run("tap @FinishNowButton\nwait 2\ntap @FinishButton\nwait 2\n");
  std::vector<std::string> titles;
  const nlohmann::json card = Dump();
  for (const auto& o : card["objects"])
    if (o["name"] == "Title" && o.contains("text")) titles.push_back(o["text"]);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Nothing painted"), titles.end());
  EXPECT_EQ(std::find(titles.begin(), titles.end(), "Picture finished"), titles.end());
  Run(std::string(GetParam()) + "\nwait 5\n");
  EXPECT_EQ(SceneName(), kMenuScene);
}

INSTANTIATE_TEST_SUITE_P(Exits, FinishCardExitTest,
                         ::testing::Values("tap @CloseButton", "key escape", "tap @ConfirmButton"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Close" : info.index == 1 ? "Escape" : "Done");
                         });

TEST_F(ColouringFaultsTest, TheZoomedPictureDoesNotShowThroughTheTopBarAndToolButtons) {
  ReachMenu();
  OpenPicture(StripedPicture(32, 6));
  Run("tap @ZoomIn\nwait 40\n");
  backend->RenderNow();
  const nlohmann::json dump = Dump();
  int checked = 0;
  for (const char* name : {"BackButton", "ZoomOut", "FinishNowButton", "CaptionBack", "FloodFillButton",
                           "MagicFillButton", "FindButton", "ProgressPill"}) {
    SCOPED_TRACE(name);
    const std::vector<Box> boxes = Boxes(dump, name);
    ASSERT_EQ(boxes.size(), 1u);
    const Box& b = boxes[0];
    // A band of the face left of its icon or label, inside its rounded edge:
    // one even colour (the face's), whatever the picture behind.
    const int y = static_cast<int>(b.centreY());
    const Color first = backend->PixelAt(static_cast<int>(b.x + b.w * 0.10f), y);
    for (float share = 0.10f; share <= 0.18f; share += 0.02f) {
      const Color c = backend->PixelAt(static_cast<int>(b.x + b.w * share), y);
      EXPECT_NEAR(c.r, first.r, 0.02f);
      EXPECT_NEAR(c.g, first.g, 0.02f);
      EXPECT_NEAR(c.b, first.b, 0.02f);
    }
    EXPECT_GT(first.r + first.g + first.b, 2.8f) << "a white face";
    ++checked;
  }
  EXPECT_EQ(checked, 8);
}

class SmallScreenTest : public ColouringFaultsTest {
 protected:
  SmallScreenTest() : ColouringFaultsTest(360, 640) {}
};

TEST_F(SmallScreenTest, CaptionsAndTheNumbersOfA24CellPictureAreReadable) {
  ReachMenu();
  Run("wait 3\n");
  // Every caption under a tile is at least 9 px tall on this screen.
  int captions = 0;
  for (const auto& root : engine.activeScene().roots())
    VisitDepthFirst(*root, [&](GameObject& object) {
      if (!object.activeSelf()) return Walk::Skip;
      if (const Text* text = object.GetComponent<Text>(); text && object.name() == "Hint") {
        const Canvas* canvas = Canvas::Of(object);
        EXPECT_NE(canvas, nullptr);
        if (canvas) {
          EXPECT_GE(text->fontSize() * canvas->scaleFactor(), 9.0f);
        }
        ++captions;
      }
      return Walk::Into;
    });
  EXPECT_GT(captions, 0);
  OpenPicture(StripedPicture(24, 8));
  const nlohmann::json fitted = Report();
  EXPECT_GE(fitted["cellPixels"].get<float>(), 13.0f);
  EXPECT_FLOAT_EQ(fitted["numbersAlpha"].get<float>(), 1.0f) << "numbers fully shown at the fitted zoom";
}

class LandscapePaletteTest : public ColouringFaultsTest {
 protected:
  LandscapePaletteTest() : ColouringFaultsTest(1280, 720) {}
};

TEST_F(LandscapePaletteTest, EveryColourOfAThirtyColourPaletteCanBeShownWholeAndPicked) {
  ReachMenu();
  OpenPicture(StripedPicture(60, 30));
  ASSERT_EQ(TextureManager::Instance()->colors.size(), 30u);
  const Box view = Boxes(Dump(), "PaletteScroll").at(0);
  EXPECT_LE(view.bottom(), 720.5f);
  for (int number = 1; number <= 30; ++number) {
    SCOPED_TRACE(number);
    const std::string keys = number < 10 ? "key " + std::to_string(number) + "\n"
                                         : "key " + std::to_string(number / 10) + "\nkey " +
                                               std::to_string(number % 10) + "\n";
    Run(keys + "wait 40\n");
    ASSERT_EQ(Selected(), number);
    const nlohmann::json dump = Dump();
    for (const auto& o : dump["objects"])
      if (o["name"] == "ColorButton" && o.value("active", false)) {
        EXPECT_TRUE(BoxOf(o["rect"]).Inside(view));
      }
  }
  // Back at the top, the palette scrolls by a drag to its last colour,
  // which shows whole, and a tap picks it.
  Run("key 1\nwait 40\n");
  const int x = static_cast<int>(view.centreX());
  Run("down " + std::to_string(x) + " 690\nmove " + std::to_string(x) + " 600\nmove " + std::to_string(x) +
      " 300\nmove " + std::to_string(x) + " 0\nup " + std::to_string(x) + " 0\nwait 60\n");
  Box last;
  const nlohmann::json scrolled = Dump();
  for (const auto& o : scrolled["objects"])
    if (o["name"] == "ColorButton" && BoxOf(o["rect"]).y >= last.y) last = BoxOf(o["rect"]);
  EXPECT_TRUE(last.Inside(view)) << "the last row is not cut off";
  Run("tap " + std::to_string(static_cast<int>(last.right() - 4.0f)) + " " +
      std::to_string(static_cast<int>(last.centreY())) + "\nwait 2\n");
  EXPECT_EQ(Selected(), 30);
}

}  // namespace
}  // namespace velmora::testing
