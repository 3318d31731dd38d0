// Drives the app by object names through the scripted runner and reads the
// screen back from its dumps, as scenario scripts do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "app_session.h"
#include "app/scenes/scenes.h"
#include "puzzle/texture_manager.h"

namespace velmora::testing {
namespace {

class ScriptByNameTest : public AppSessionTest {
 protected:
  static std::vector<bool> ActiveStates(const nlohmann::json& dump, const std::string& name) {
    std::vector<bool> states;
    for (const auto& o : dump["objects"])
      if (o["name"] == name && o.contains("active")) states.push_back(o["active"]);
    return states;
  }
};

TEST_F(ScriptByNameTest, MenuTileOpensThePictureAndTheDumpDescribesIt) {
  ReachMenu();
  const nlohmann::json menu = Dump();
  EXPECT_EQ(menu["scene"], kMenuScene);
  EXPECT_FALSE(menu.contains("picture"));

  Run("tap @Tile\nwait 30\n");  // the first tile in reading order: the sample picture
  ASSERT_EQ(SceneName(), kGameScene);
  const nlohmann::json game = Dump();
  EXPECT_EQ(game["scene"], kGameScene);
  const nlohmann::json& picture = game["picture"];
  ASSERT_TRUE(picture.is_object());
  const int width = picture["width"], height = picture["height"];
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_NEAR(picture["cellPixels"].get<double>(), picture["rect"][2].get<double>() / width, 1e-3);
  EXPECT_EQ(picture["progress"], 0.0);
  EXPECT_GE(picture["numbersAlpha"].get<double>(), 0.0);
  EXPECT_LE(picture["numbersAlpha"].get<double>(), 1.0);
  int paintable = 0;
  for (const auto& entry : picture["palette"]) {
    EXPECT_EQ(entry["remaining"], entry["total"]);
    paintable += entry["total"].get<int>();
  }
  EXPECT_GT(paintable, 0);
  EXPECT_LE(paintable, width * height);
  EXPECT_TRUE(picture["tools"].contains("FloodFill"));
  EXPECT_TRUE(picture["tools"].contains("MagicFill"));

  // The first palette button starts active; tapping the second moves it.
  const std::vector<bool> before = ActiveStates(game, "ColorButton");
  ASSERT_GE(before.size(), 2u);
  EXPECT_TRUE(before[0]);
  EXPECT_FALSE(before[1]);
  Run("tap @ColorButton[1]\nwait 2\n");
  const std::vector<bool> after = ActiveStates(Dump(), "ColorButton");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_FALSE(after[0]);
  EXPECT_TRUE(after[1]);

  // A cell of the second colour painted by tap counts in the dump.
  const TextureManager* model = TextureManager::Instance();
  ASSERT_NE(model, nullptr);
  std::string cell;
  for (int x = 0; x < width && cell.empty(); ++x)
    for (int y = 0; y < height && cell.empty(); ++y)
      if (model->numberMatrix[x][y] == 2) cell = "cell:" + std::to_string(x) + "," + std::to_string(y);
  ASSERT_FALSE(cell.empty());
  Run("tap " + cell + "\nwait 2\n");
  const nlohmann::json painted = Dump()["picture"];
  EXPECT_EQ(painted["palette"][1]["remaining"], picture["palette"][1]["total"].get<int>() - 1);
  EXPECT_NEAR(painted["progress"].get<double>(), 1.0 / paintable, 1e-9);

  Run("tap @BackButton\nwait 30\n");
  EXPECT_EQ(SceneName(), kMenuScene);
}

// `cell:X,Y` names a cell in the picture's own coordinates: columns from
// the left, rows from the bottom, as the README says; read from the screen.
TEST_F(ScriptByNameTest, ACellCountsItsColumnFromTheLeftAndItsRowFromTheBottom) {
  ReachMenu();
  const Color red(0.9f, 0.2f, 0.2f, 1.0f);
  RasterPtr picture = Raster::Create(4, 4);
  picture->Fill(red);
  PlayNewPicture(picture, "corners");
  const auto screenAt = [&](const nlohmann::json& rect, float column, float rowFromTop) {
    const float x = rect[0].get<float>() + rect[2].get<float>() * (column + 0.5f) / 4.0f;
    const float y = rect[1].get<float>() + rect[3].get<float>() * (rowFromTop + 0.5f) / 4.0f;
    return backend->PixelAt(static_cast<int>(x), static_cast<int>(y));
  };
  const auto isRed = [&](const Color& c) { return std::abs(c.r - red.r) + std::abs(c.g - red.g) + std::abs(c.b - red.b) < 0.05f; };
  Run("tap cell:0,0\nwait 2\ntap cell:3,2\nwait 2\n");
  const nlohmann::json rect = Dump()["picture"]["rect"];
  backend->RenderNow();
  EXPECT_TRUE(isRed(screenAt(rect, 0, 3))) << "cell:0,0 is the bottom-left cell on screen";
  EXPECT_FALSE(isRed(screenAt(rect, 0, 0))) << "the top-left cell is untouched";
  EXPECT_TRUE(isRed(screenAt(rect, 3, 1))) << "cell:3,2 is in the second row from the top of four";
  EXPECT_FALSE(isRed(screenAt(rect, 3, 2)));
  const TextureManager* model = TextureManager::Instance();
  EXPECT_TRUE(model->fillMatrix[0][0]);
  EXPECT_TRUE(model->fillMatrix[3][2]);
}

}  // namespace
}  // namespace velmora::testing
