// The settings card, played through the scripted runner: every switch is
// stored beside the tool counts and read back after the menu is built
// again, and each one changes what the game does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "gamescene/selected_color_overlay.h"
#include "painting/camera_controller.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/input/cell_locator.h"
#include "platform/ui/camera.h"
#include "puzzle/texture_manager.h"
#include "storage/game_settings.h"
#include "storage/persistent_data.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

// Toggles the switches of the settings card by tapping named objects, then checks the effect in
// the screen dump, the settings file, the puzzle model, the rendered pixels or the camera. The
// behaviour tests play the same picture twice, first with the default setting as a baseline and
// then after one toggle, going back through the menu in between. The helpers rely on a session
// that has reached the menu, and the painting helper also on an open picture with a selected
// colour.
class SettingsCardTest : public AppSessionTest {
 protected:
  void SetUp() override {
    AppSessionTest::SetUp();
    // Drops settings held in memory, so that values read in an earlier test of the same process
    // cannot carry over into this one.
    GameSettings::Forget();
  }

  // The `active` state of a dumped object.
  static bool ShownOn(const nlohmann::json& dump, const std::string& name) {
    // The first object of that name decides, and one without an `active` field counts as off.
    for (const nlohmann::json& object : dump["objects"])
      if (object["name"] == name) return object.value("active", false);
    // Without this failure a missing switch would return false and satisfy an EXPECT_FALSE.
    ADD_FAILURE() << name << " is not on screen";
    return false;
  }
  static nlohmann::json StoredSettings() {
    // No settings file yet gives an empty object; text that is not JSON makes the parse throw.
    const auto text = Files::ReadAllText(Settings::FilePath());
    return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
  }
  // A picture of two colours: the left half's 8 cells and the right half's.
  void OpenTwoColourPicture() {
    RasterPtr picture = Raster::Create(4, 4);
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y)
        picture->SetPixel(x, y, x < 2 ? Color(0.9f, 0.2f, 0.2f, 1.0f) : Color(0.2f, 0.3f, 0.9f, 1.0f));
    PlayNewPicture(picture, "two");
  }
  // Taps every cell of the selected colour.
  void PaintSelectedColour() {
    const TextureManager* model = TextureManager::Instance();
    // The selection index counts from 0 and the cell numbers from 1, so index 0 paints the cells
    // marked 1. It is read once, before any tap, because finishing the colour changes the
    // selection.
    const int32_t number = model->activeColorIndex + 1;
    std::string script;
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y)
        if (model->numberMatrix[x][y] == number)
          script += "tap cell:" + std::to_string(x) + "," + std::to_string(y) + "\nwait 1\n";
    // The script is complete before it runs, so a selection that moves on after the eighth cell
    // adds no taps on the other colour.
    Run(script + "wait 2\n");
  }
  static int ActiveColourButtons(const nlohmann::json& dump) {
    int active = 0;
    for (const nlohmann::json& object : dump["objects"])
      if (object["name"] == "ColorButton" && object.value("active", false)) ++active;
    return active;
  }
};

TEST_F(SettingsCardTest, EverySwitchIsStoredBesideTheToolCountsAndShownAgainAfterARestart) {
  // Two different counts, set before the menu is built, show up a mix-up of the tools as well as a
  // count lost when the switches are stored.
  Settings::SetInt(PersistentData::kMagicFillKey, 3);
  Settings::SetInt(PersistentData::kFloodFillKey, 7);
  ReachMenu();
  Run("tap @SettingsButton\nwait 1\n");
  const nlohmann::json fresh = Dump();
  for (const char* name : {"SoundToggle", "VibrationToggle", "AutoNextToggle"}) EXPECT_TRUE(ShownOn(fresh, name));
  // These two start off and the other three on, so one tap on each switch below must invert all
  // five.
  EXPECT_FALSE(ShownOn(fresh, "HighlightToggle"));
  EXPECT_FALSE(ShownOn(fresh, "ReduceMotionToggle"));
  // The tool counts are shown, not changed.
  bool countsShown = false;
  for (const nlohmann::json& object : fresh["objects"])
    if (object["name"] == "Counts") countsShown = object["text"] == "Flood fill 7   Magic fill 3";
  EXPECT_TRUE(countsShown);

  Run("tap @SoundToggle\ntap @VibrationToggle\ntap @AutoNextToggle\ntap @HighlightToggle\ntap @ReduceMotionToggle\n"
      "tap @SettingsOkButton\nwait 1\n");
  const nlohmann::json stored = StoredSettings();
  // Switches are stored as the integers 0 and 1, not as JSON booleans.
  EXPECT_EQ(stored["Sound"], 0);
  EXPECT_EQ(stored["Vibration"], 0);
  EXPECT_EQ(stored["AutoNext"], 0);
  EXPECT_EQ(stored["Highlight"], 1);
  EXPECT_EQ(stored["ReduceMotion"], 1);
  EXPECT_EQ(stored["MagicFill"], 3);
  EXPECT_EQ(stored["FloodFill"], 7);

  // A new run reads the file again.
  GameSettings::Forget();
  engine.LoadScene(kMenuScene);
  Frames(3);
  Run("tap @SettingsButton\nwait 1\n");
  const nlohmann::json again = Dump();
  for (const char* name : {"SoundToggle", "VibrationToggle", "AutoNextToggle"}) EXPECT_FALSE(ShownOn(again, name));
  EXPECT_TRUE(ShownOn(again, "HighlightToggle"));
  EXPECT_TRUE(ShownOn(again, "ReduceMotionToggle"));
}

TEST_F(SettingsCardTest, WithNextColourOffAFinishedColourLeavesNoColourSelected) {
  ReachMenu();
  OpenTwoColourPicture();
  PaintSelectedColour();
  EXPECT_EQ(ActiveColourButtons(Dump()), 1) << "the next colour is selected by itself";
  EXPECT_GE(TextureManager::Instance()->activeColorIndex, 0);

  engine.LoadScene(kMenuScene);
  Frames(3);
  Run("tap @SettingsButton\ntap @AutoNextToggle\ntap @SettingsOkButton\n");
  OpenTwoColourPicture();
  PaintSelectedColour();
  EXPECT_EQ(ActiveColourButtons(Dump()), 0);
  // -1 stands for no selected colour.
  EXPECT_EQ(TextureManager::Instance()->activeColorIndex, -1);
  // The player picks it: then it paints.
  Run("tap @ColorButton\nwait 1\n");
  EXPECT_EQ(ActiveColourButtons(Dump()), 1);
}

TEST_F(SettingsCardTest, StripesMarkTheSelectedCellsWithDarkAndClearBands) {
  // A cell's pixels on screen: the tint is one even shade per cell, stripes
  // give dark bands beside light ones (along the cell's top and bottom).
  const auto shadesInCell = [&](int x, int y) {
    Run("wait 1\n");
    backend->RenderNow();
    // The neighbour to the right gives the cell's width in pixels, so x + 1 must still be a
    // column: x may be 2 at most in this picture.
    const auto centre = CellLocator::Resolve(engine.services(), x, y);
    const auto next = CellLocator::Resolve(engine.services(), x + 1, y);
    EXPECT_TRUE(centre && next);
    const int cx = static_cast<int>(centre->x);
    // Cell positions count upwards from the bottom of the screen and pixel rows downwards from the
    // top, so the row is flipped on the 960 pixel high screen: 400 becomes 559.
    const int cy = 960 - 1 - static_cast<int>(centre->y);
    // With centres 100 pixels apart the reach is 50 - 2 = 48, which samples a square of 97 by 97
    // pixels.
    const int reach = static_cast<int>((next->x - centre->x) * 0.5f) - 2;  // the whole cell but its edge
    float darkest = 1.0f;
    float lightest = 0.0f;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const Color c = backend->PixelAt(cx + dx, cy + dy);
        const float level = (c.r + c.g + c.b) / 3.0f;
        darkest = std::min(darkest, level);
        lightest = std::max(lightest, level);
      }
    return std::pair{darkest, lightest};
  };
  ReachMenu();
  OpenTwoColourPicture();
  const TextureManager* model = TextureManager::Instance();
  // Picks a column in the half that has the selected colour: 0 for the left one, otherwise 2, the
  // first of the right one.
  const int x = model->numberMatrix[0][0] == model->activeColorIndex + 1 ? 0 : 2;
  const auto [tintDark, tintLight] = shadesInCell(x, 0);

  engine.LoadScene(kMenuScene);
  Frames(3);
  Run("tap @SettingsButton\ntap @HighlightToggle\ntap @SettingsOkButton\n");
  OpenTwoColourPicture();
  const auto [stripeDark, stripeLight] = shadesInCell(x, 0);
  // Both readings are of the same cell, so only the marking differs: a tint of 0.60 needs a stripe
  // below 0.45.
  EXPECT_LT(stripeDark, tintDark - 0.15f) << "stripes are darker than the tint";
  EXPECT_GT(stripeLight - stripeDark, 0.3f) << "and lie beside lighter bands";
}

TEST_F(SettingsCardTest, ReducedMotionZoomsAtOnce) {
  const auto sizeAfterOneFrame = [&] {
    OpenTwoColourPicture();
    const float fitted = CameraController::Instance()->selectedCamera->orthographicSize;
    // No wait follows the tap, so the size read next catches an animated zoom before it has ended.
    Run("tap @ZoomIn\n");
    const float now = CameraController::Instance()->selectedCamera->orthographicSize;
    return std::pair{fitted, now};
  };
  ReachMenu();
  const auto [fitted, animated] = sizeAfterOneFrame();
  // A smaller orthographic size is a closer view, so a zoom in that is still running lies above
  // MINSCALE.
  EXPECT_GT(animated, CameraController::Instance()->MINSCALE + 0.01f) << "the zoom is still on its way";

  engine.LoadScene(kMenuScene);
  Frames(3);
  Run("tap @SettingsButton\ntap @ReduceMotionToggle\ntap @SettingsOkButton\n");
  const auto [fittedAgain, atOnce] = sizeAfterOneFrame();
  // Both zooms must start from the same fitted size, or the two results could not be compared.
  EXPECT_FLOAT_EQ(fittedAgain, fitted);
  EXPECT_FLOAT_EQ(atOnce, CameraController::Instance()->MINSCALE);
}

}  // namespace
}  // namespace velmora::testing
