// The striped mark of the selected colour, read from the screen at the
// fitted zoom on a phone, a large phone and a landscape window: the stripes
// lie along each cell's top and bottom, and the band in between, where the
// number is drawn, shows the number on the cell's plain grey.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/input/cell_locator.h"
#include "puzzle/texture_manager.h"
#include "storage/game_settings.h"
#include "storage/persistent_data.h"
#include "tests/scenarios/app_session.h"
#include "tests/scenarios/screen_size_param.h"

namespace velmora::testing {
namespace {

float Level(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

class StripesNumbersTest : public AppSessionTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  static constexpr int kSide = 24;  // fitted on every screen here, its numbers show fully
  StripesNumbersTest() : AppSessionTest(SceneOptions{}, GetParam().width, GetParam().height) {}
  void SetUp() override {
    AppSessionTest::SetUp();
    GameSettings::Forget();
  }
  // Two colours, the left half and the right half.
  void OpenPicture() {
    RasterPtr picture = Raster::Create(kSide, kSide);
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y)
        picture->SetPixel(x, y, x < kSide / 2 ? Color(0.9f, 0.2f, 0.2f, 1.0f) : Color(0.2f, 0.3f, 0.9f, 1.0f));
    PlayNewPicture(picture, "halves");
    backend->RenderNow();
  }
  Color Pixel(float x, float yFromBottom) {
    return backend->PixelAt(static_cast<int>(x), GetParam().height - 1 - static_cast<int>(yFromBottom));
  }
};

TEST_P(StripesNumbersTest, TheNumbersOfTheSelectedColourLieOnAPlainBandBetweenTheStripes) {
  ReachMenu();
  Run("tap @SettingsButton\ntap @HighlightToggle\ntap @SettingsOkButton\n");
  ASSERT_TRUE(GameSettings::Current().stripes);
  OpenPicture();
  const nlohmann::json picture = Dump()["picture"];
  ASSERT_NEAR(picture["numbersAlpha"].get<double>(), 1.0, 1e-6) << "the numbers show at the fitted zoom";
  const float cell = picture["cellPixels"].get<float>();
  ASSERT_GE(cell, 12.0f);
  const TextureManager* model = TextureManager::Instance();
  const int selected = model->activeColorIndex + 1;
  ASSERT_GE(selected, 1);

  int cellsRead = 0;
  for (int x = 0; x < kSide; x += 3)
    for (int y = 1; y < kSide - 1; y += 3) {
      if (model->numberMatrix[x][y] != selected) continue;
      const auto centre = CellLocator::Resolve(engine.services(), x, y);
      ASSERT_TRUE(centre);
      const float left = centre->x - cell * 0.5f;
      const float bottom = centre->y - cell * 0.5f;
      // The stripes: the darkest pixel of the cell's top and bottom bands.
      float ink = 1.0f;
      for (float dy : {0.08f, 0.16f, 0.84f, 0.92f})
        for (float dx = 0.1f; dx < 0.95f; dx += 0.05f) ink = std::min(ink, Level(Pixel(left + dx * cell, bottom + dy * cell)));
      // The middle band: its ground, the lightest pixel (the number), and no stripe.
      float darkest = 1.0f;
      float lightest = 0.0f;
      for (float dy = 0.34f; dy <= 0.66f; dy += 0.04f)
        for (float dx = 0.12f; dx <= 0.88f; dx += 0.04f) {
          const float level = Level(Pixel(left + dx * cell, bottom + dy * cell));
          darkest = std::min(darkest, level);
          lightest = std::max(lightest, level);
        }
      const Color ground = Pixel(left + 0.1f * cell, centre->y);
      EXPECT_LT(ink, Level(ground) - 0.15f) << "cell " << x << "," << y << ": striped at its top and bottom";
      EXPECT_GT(darkest, ink + 0.1f) << "cell " << x << "," << y << ": no stripe crosses its number's band";
      EXPECT_GT(lightest - Level(ground), 0.25f) << "cell " << x << "," << y << ": its number stands out";
      ++cellsRead;
    }
  EXPECT_GE(cellsRead, 8);
}

INSTANTIATE_TEST_SUITE_P(Screens, StripesNumbersTest,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{1080, 1920}, ScreenSize{1280, 720}), Name);

}  // namespace
}  // namespace velmora::testing
