// The colouring loop with real taps through the scripted runner: zooming
// in enlarges pictures of every size and shows their numbers (read back from
// the frame's pixels), fill tools spend nothing on painted cells, a refill
// survives leaving the scene, and Escape saves and goes back to the menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "app/scenes/sample_picture.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/palette_leave_effect.h"
#include "painting/fade_controller.h"
#include "painting/ui_image_event_controller.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/device/rewarded_video_fake.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "tests/scenarios/app_session.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// Plays the game scene through scripted input and checks it from three sides: the JSON report the
// runner dumps, the live model and the pixels of the drawn frame. Each test goes to the menu,
// hands a generated picture to PersistentData, which outlives the scenes, and loads the game scene
// from there. Model pointers are fetched only after that load. Tool counts are read from the
// settings file after the scene has been left, so they show what was really stored.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ColouringLoopTest : public AppSessionTest {
 protected:
  ColouringLoopTest() : AppSessionTest({}, kWidth, kHeight) {}
  void SetUp() override {
    // Registered before the base SetUp, so the fake is already in place for anything that looks
    // the service up from there on.
    engine.services().Provide<RewardedVideoNetwork>(network);
    AppSessionTest::SetUp();
  }

  void WaitForScene(const char* name) {
    // Gives the scene change up to 20 steps, then three more to settle. A failed assertion here
    // ends only this helper, not the test that called it.
    for (int i = 0; i < 20 && SceneName() != name; ++i) Frames();
    ASSERT_EQ(SceneName(), name);
    Frames(3);
  }
  // A side x side picture of eight colours in blocks, handed over as a tile does.
  void OpenPicture(int side) {
    RasterPtr picture = Raster::Create(side, side);
    for (int x = 0; x < side; ++x)
      for (int y = 0; y < side; ++y) {
        // Four columns by two rows of blocks, so k runs from 0 to 7. With side 16 the blocks are 4
        // x 8 cells: cell (9, 12) gives column 2 and row 1, so k = 6.
        const int k = (x * 4 / side) + 4 * (y * 2 / side);
        // Red alone differs for each k, which keeps the eight colours distinct although green
        // repeats after three and blue after four. For k = 6 the colour is (0.75, 0.25, 0.5).
        picture->SetPixel(x, y, Color(0.125f * static_cast<float>(k % 8), 0.25f + 0.125f * static_cast<float>(k % 3),
                                      0.75f - 0.125f * static_cast<float>(k % 4), 1.0f));
      }
    PersistentData* storage = PersistentData::Instance();
    // The path depends only on the side, so opening the same size twice in a test uses the same
    // progress file. All of this must be set before the scene is loaded.
    storage->AssignMainTexture(picture, storage->SAVED_PATH + "/size-" + std::to_string(side) + ".jpg");
    storage->inProgress = false;
    storage->imageData = std::make_shared<ImageData>();
    engine.LoadScene(kGameScene);
    WaitForScene(kGameScene);
  }
  // The game scene's picture report, through the runner's dump.
  nlohmann::json Report() {
    // The same file is used for each dump, so a report is a snapshot; call again after any input.
    const std::string file = (dumps.path() / "dump.json").string();
    Run("dump " + file + "\n");
    std::ifstream in(file);
    return nlohmann::json::parse(in)["picture"];
  }
  // Pixels of the cell under the screen centre that stand out from the
  // cell's own colour: a number's glyphs.
  int GlyphPixelsAtTheCentre() {
    const float cell = Report()["cellPixels"].get<float>();
    const UIImageEventController* events = UIImageEventController::Instance();
    // Going from the screen centre to a picture pixel and back gives that cell's own position,
    // which need not be the screen centre.
    const PixelPosition pixel = events->GetPixel({kWidth * 0.5f, kHeight * 0.5f});
    const auto centre = events->GetScreenPosition(pixel);
    if (!centre) return 0;
    const int cx = static_cast<int>(centre->x);
    // Positions count upwards from the bottom, while the backend's rows count down from the top: y
    // = 480 is row 479.
    const int cy = kHeight - 1 - static_cast<int>(centre->y);
    // Staying within 0.4 of a cell to each side keeps neighbours and borders out: a 28 pixel cell
    // gives 11, a window of 23 x 23.
    const int half = static_cast<int>(cell * 0.4f);
    // The window's corner stands for the cell's own colour, which relies on the glyphs not
    // reaching that far.
    const Color ground = backend->PixelAt(cx - half, cy - half);
    int standing = 0;
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x) {
        const Color c = backend->PixelAt(x, y);
        // The comparison adds 0 or 1. The three channel differences are summed first: 0.25 in each
        // makes 0.75 and counts, 0.1 in each makes 0.3 and does not.
        standing += std::fabs(c.r - ground.r) + std::fabs(c.g - ground.g) + std::fabs(c.b - ground.b) > 0.6f;
      }
    return standing;
  }
  // Reads the file rather than the settings in memory. A missing file and a missing key both give
  // 5.
  static int StoredCount(const char* key) {
    const auto text = Files::ReadAllText(Settings::FilePath());
    if (!text) return 5;  // nothing stored yet: the default
    const nlohmann::json settings = nlohmann::json::parse(*text);
    return settings.contains(key) ? settings[key].get<int>() : 5;
  }
  // A cell of the selected colour.
  static std::string SelectedCell() {
    // The matrix numbers colours from 1 while the active index starts at 0, hence the + 1. Painted
    // cells are skipped, so the answer changes as the picture is filled; a test that needs the
    // same cell twice must keep the string.
    const TextureManager* model = TextureManager::Instance();
    for (int x = 0; x < model->texture->width(); ++x)
      for (int y = 0; y < model->texture->height(); ++y)
        if (model->numberMatrix[x][y] == model->activeColorIndex + 1 && !model->fillMatrix[x][y])
          return "cell:" + std::to_string(x) + "," + std::to_string(y);
    return "cell:0,0";
  }

  std::shared_ptr<FakeRewardedVideoNetwork> network = std::make_shared<FakeRewardedVideoNetwork>();
  TempDir dumps;
};

class ZoomInTest : public ColouringLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(ZoomInTest, EnlargesThePictureAndShowsItsNumbers) {
  ReachMenu();
  OpenPicture(GetParam());
  const nlohmann::json fitted = Report();
  // The whole picture between the bars: under the top bar, above the palette.
  EXPECT_GE(fitted["rect"][1].get<float>(), 100.0f - 1.0f);
  // The rectangle is x, y, width, height with y from the top, so the picture has to lie between
  // rows 100 and 810, give or take one.
  EXPECT_LE(fitted["rect"][1].get<float>() + fitted["rect"][3].get<float>(), kHeight - 150.0f + 1.0f);
  // Whether numbers are hidden in the fitted view depends on the side. The bounds above leave at
  // most 712 rows, so a side of 256 gets cells of less than 3 pixels.
  if (fitted["cellPixels"].get<float>() < FadeController::kHiddenCellPixels) {
    EXPECT_FLOAT_EQ(fitted["numbersAlpha"].get<float>(), 0.0f);
    EXPECT_EQ(GlyphPixelsAtTheCentre(), 0) << "numbers too small to read are not drawn";
  }
  Run("tap @ZoomIn\nwait 40\n");
  const nlohmann::json zoomed = Report();
  // Both limits matter: growing a cell of 3 pixels by half would still leave it far below 28, and
  // a large cell could pass 28 without any zoom.
  EXPECT_GT(zoomed["cellPixels"].get<float>(), fitted["cellPixels"].get<float>() * 1.5f);
  EXPECT_GE(zoomed["cellPixels"].get<float>(), 28.0f - 0.5f) << "a fingertip on a 540-wide screen";
  EXPECT_FLOAT_EQ(zoomed["numbersAlpha"].get<float>(), 1.0f);
  EXPECT_GT(GlyphPixelsAtTheCentre(), 10) << "a number shows in the centre cell";
  // The same button takes the view back.
  Run("tap @ZoomOut\nwait 40\n");
  EXPECT_NEAR(Report()["cellPixels"].get<float>(), fitted["cellPixels"].get<float>(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sides, ZoomInTest, ::testing::Values(16, 48, 256));

TEST_F(ColouringLoopTest, AFillOnAPaintedCellKeepsTheStock) {
  ReachMenu();
  OpenPicture(16);
  // Kept because the first tap paints this cell, after which SelectedCell would name another one.
  const std::string cell = SelectedCell();
  Run("tap " + cell + "\nwait 2\n");
  Run("tap @FloodFillButton\nwait 2\ntap " + cell + "\nwait 2\n");
  Run("tap @BackButton\n");
  WaitForScene(kMenuScene);
  // Five is also the answer when nothing was stored; the 4 expected below shows that a spent fill
  // does reach the file.
  EXPECT_EQ(StoredCount("FloodFill"), 5);
  // A fill that paints spends one.
  OpenPicture(16);
  Run("tap @FloodFillButton\nwait 2\ntap " + SelectedCell() + "\nwait 2\ntap @BackButton\n");
  WaitForScene(kMenuScene);
  EXPECT_EQ(StoredCount("FloodFill"), 4);
}

TEST_F(ColouringLoopTest, ARefillSurvivesLeavingTheScene) {
  // Emptied before the game scene loads, so that tapping the tool leads to the video offer.
  Settings::SetInt("MagicFill", 0);
  ReachMenu();
  OpenPicture(16);
  network->video.loaded = true;
  Run("tap @MagicFillButton\nwait 2\ntap @WatchButton\nwait 2\n");
  // The test plays the network's part by hand: the reward arrives first, then the video closes.
  network->video.Reward();
  network->video.Close();
  Run("wait 2\ntap @OkButton\nwait 2\ntap @BackButton\n");
  WaitForScene(kMenuScene);
  EXPECT_EQ(StoredCount("MagicFill"), 1);
  OpenPicture(16);
  EXPECT_EQ(Report()["tools"]["MagicFill"].get<int>(), 1);
}

TEST_F(ColouringLoopTest, EscapeSavesAndGoesBackToTheMenu) {
  ReachMenu();
  OpenPicture(16);
  Run("tap " + SelectedCell() + "\nwait 2\nkey escape\n");
  WaitForScene(kMenuScene);
  const std::string path = PersistentData::Instance()->SAVED_PATH + "/size-16.jpg";
  ASSERT_TRUE(Files::Exists(path));
  int painted = 0;
  for (const auto& column : ReadProgressFile(path).completedData)
    for (const bool flag : column) painted += flag;
  // One cell was tapped, so exactly one flag may be set in the file.
  EXPECT_EQ(painted, 1);
}

TEST_F(ColouringLoopTest, ATapOnAnotherColourPaintsNothingAndShowsAMarkThatFades) {
  ReachMenu();
  OpenPicture(16);
  Run("tap @ZoomIn\nwait 40\n");
  const TextureManager* model = TextureManager::Instance();
  const UIImageEventController* events = UIImageEventController::Instance();
  const PixelPosition centre = events->GetPixel({kWidth * 0.5f, kHeight * 0.5f});
  // The selected colour is another one than the centre cell's.
  const int other = model->numberMatrix[centre.x][centre.y];
  // Digit n selects the button at n - 1, and the size check comes first to keep that index in
  // range. The button's own colour index is compared, not its position.
  for (int digit = 1; digit <= 9; ++digit)
    if (model->colorButtons.size() >= static_cast<std::size_t>(digit) &&
        model->colorButtons[digit - 1]->colorData->index + 1 != other) {
      Run("key " + std::to_string(digit) + "\nwait 1\n");
      break;
    }
  ASSERT_NE(model->activeColorIndex + 1, other);
  const auto screen = events->GetScreenPosition(centre);
  ASSERT_TRUE(screen.has_value());
  // The same point, 3 pixels off the cell's position, is read before, during and after, so a
  // difference comes from the mark and not from the place sampled.
  const Color before = backend->PixelAt(static_cast<int>(screen->x) + 3, kHeight - 1 - static_cast<int>(screen->y) + 3);
  Run("tap cell:" + std::to_string(centre.x) + "," + std::to_string(centre.y) + "\n");
  const Color marked = backend->PixelAt(static_cast<int>(screen->x) + 3, kHeight - 1 - static_cast<int>(screen->y) + 3);
  EXPECT_FALSE(model->fillMatrix[centre.x][centre.y]);
  // Red minus green also shows the change on a cell that is already quite red: from 0.25 it has to
  // rise above 0.4.
  EXPECT_GT(marked.r - marked.g, before.r - before.g + 0.15f) << "the cell turns red";
  Run("wait 40\n");
  const Color after = backend->PixelAt(static_cast<int>(screen->x) + 3, kHeight - 1 - static_cast<int>(screen->y) + 3);
  EXPECT_NEAR(after.r, before.r, 0.02f) << "and back within half a second";
}

TEST_F(ColouringLoopTest, FindBringsTheNearestCellLeftOfTheSelectedColourIntoView) {
  ReachMenu();
  OpenPicture(48);
  const TextureManager* model = TextureManager::Instance();
  Run("key f\nwait 40\n");
  const UIImageEventController* events = UIImageEventController::Instance();
  const PixelPosition centre = events->GetPixel({kWidth * 0.5f, kHeight * 0.5f});
  // These coordinates index the matrices below, so a negative one must end the test here.
  ASSERT_GE(centre.x, 0);
  ASSERT_GE(centre.y, 0);
  EXPECT_EQ(model->numberMatrix[centre.x][centre.y], model->activeColorIndex + 1);
  EXPECT_FALSE(model->fillMatrix[centre.x][centre.y]);
  EXPECT_GE(Report()["cellPixels"].get<float>(), 28.0f - 0.5f);
  // The button does the same.
  Run("tap @ZoomOut\nwait 40\ntap @FindButton\nwait 40\n");
  EXPECT_GE(Report()["cellPixels"].get<float>(), 28.0f - 0.5f);
}

TEST_F(ColouringLoopTest, AFinishedColourLeavesThePaletteWithAShortAnimation) {
  ReachMenu();
  OpenPicture(16);
  TextureManager* model = TextureManager::Instance();
  PaletteLeaveEffect* effect = engine.activeScene().Find("Palette")->GetComponent<PaletteLeaveEffect>();
  ASSERT_NE(effect, nullptr);
  // Counted before the fill. Each colour is one connected block, so a single flood fill finishes
  // it and should remove one button.
  const std::size_t buttons = model->colorButtons.size();
  // Flood fill paints the selected colour's block in one tap.
  Run("tap @FloodFillButton\nwait 2\ntap " + SelectedCell() + "\nwait 3\n");
  EXPECT_EQ(model->colorButtons.size(), buttons - 1);
  // The button has already left the model's list while its animation still runs, so the two are
  // checked separately.
  EXPECT_EQ(effect->playing(), 1);
  Run("wait 30\n");
  EXPECT_EQ(effect->playing(), 0) << "gone within a third of a second or so";
}

}  // namespace
}  // namespace velmora::testing
