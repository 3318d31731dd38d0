#include "pixelart/levels.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "fixtures.h"
#include "pixelart/convert.h"
#include "pixelart/paintable.h"

namespace velmora::pixelart {
namespace {

struct LevelCase {
  float value;
  float factor;
  float expected;
};

class ReduceLevelValueTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ReduceLevelValueTest, GivesTheStepOfTheRoundedByte) {
  const LevelCase c = GetParam();
  EXPECT_EQ(ReduceLevelValue(c.value, c.factor), c.expected) << "v = " << c.value << ", f = " << c.factor;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReduceLevelValueTest,
    ::testing::Values(
        // 0.3 * 255 = 76.5 rounds to the even 76, which is 1 step of 4.
        LevelCase{0.3f, 4.0f, 0.25f},
        // 127.5 rounds to the even 128: exactly 2 steps.
        LevelCase{0.5f, 4.0f, 0.5f}, LevelCase{0.0f, 4.0f, 0.0f}, LevelCase{1.0f, 4.0f, 1.0f},
        // Byte 32 is half a step of 4, which rounds to the even 0; byte 96 is 1.5, which rounds to 2.
        LevelCase{32.0f / 255.0f, 4.0f, 0.0f}, LevelCase{96.0f / 255.0f, 4.0f, 0.5f},
        // Eight steps: byte 16 is half a step (to 0), 48 is 1.5 (to 2), 255 is 7.97 (to 8).
        LevelCase{16.0f / 255.0f, 8.0f, 0.0f}, LevelCase{48.0f / 255.0f, 8.0f, 0.25f},
        LevelCase{80.0f / 255.0f, 8.0f, 0.25f}, LevelCase{112.0f / 255.0f, 8.0f, 0.5f},
        LevelCase{200.0f / 255.0f, 8.0f, 0.75f},
        // Only the byte's low 8 bits count: 1.2 * 255 = 306 keeps 50.
        LevelCase{1.2f, 4.0f, 0.25f},
        // No low bits: NaN and infinity count as 0.
        LevelCase{std::numeric_limits<float>::quiet_NaN(), 4.0f, 0.0f},
        LevelCase{std::numeric_limits<float>::infinity(), 8.0f, 0.0f}));

TEST(ReduceLevelValue, EightStepsGiveNineValues) {
  std::set<float> values;
  for (int byte = 0; byte < 256; ++byte) values.insert(ReduceLevelValue(byte / 255.0f, 8.0f));
  EXPECT_EQ(values, (std::set<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
}

TEST(ReduceLevels, MakesEveryPixelOpaqueWhateverItsAlpha) {
  PixelImage image(3, 1);
  image.pixels = {{10, 20, 30, 0}, {200, 100, 50, 128}, {255, 255, 255, 255}};
  for (const Rgba8 p : ReduceLevels(image, 4.0f).pixels) EXPECT_EQ(p.a, 255);
}

TEST(PointResize, UpscalingRepeatsEverySourcePixelAsABlock) {
  PixelImage image(4, 4);
  for (int i = 0; i < 16; ++i) image.pixels[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), 0, 0, 255};
  const PixelImage big = PointResize(image, 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(big.at(x, y), image.at(x / 2, y / 2)) << x << "," << y;
}

TEST(PointResize, DownscalingPicksTheFloorOfTheScaledPosition) {
  const PixelImage image = fixtures::Gradient(10, 7);
  const PixelImage small = PointResize(image, 4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(small.at(x, y), image.at(x * 10 / 4, y * 7 / 3)) << x << "," << y;
  EXPECT_EQ(PointResize(image, 10, 7).pixels, image.pixels);
}

// The import editor's examples: a photo whose channels are all 0.3 gives,
// with 4 steps, candidates whose channels are all 0.25, every pixel opaque,
// at each offered grid size.
ConvertOptions Levels(int grid, float levels) {
  ConvertOptions options;
  options.grid = grid;
  options.mode = ReductionMode::Levels;
  options.levels = levels;
  return options;
}

TEST(LevelsConversion, APhotoOfPointThreeBecomesAQuarterAtEveryGrid) {
  const auto byte03 = static_cast<uint8_t>(76.5f);  // 0.3 as the nearest byte below: reads 0.298, still 76
  PixelImage photo(40, 30, {byte03, byte03, byte03, 255});
  for (const int grid : {16, 24, 32}) {
    const Conversion c = Convert(photo, Levels(grid, 4.0f));
    ASSERT_EQ(c.picture.width, grid);
    ASSERT_EQ(c.picture.palette.size(), 1u);
    EXPECT_EQ(c.picture.palette[0], (Rgba8{64, 64, 64, 255}));  // 0.25 * 255 = 63.75
    for (const int32_t index : c.picture.indices) EXPECT_EQ(index, 0);
  }
}

// See-through parts lie on white, as in Colours mode and the crop view:
// a see-through corner is white (pre-filled, not black), a half-covered red
// is the red over white reduced, and the opaque heart keeps its colour.
TEST(LevelsConversion, SeeThroughPartsAreLaidOverWhiteFirst) {
  PixelImage photo(8, 8, {0, 0, 0, 0});
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) photo.at(x, y) = {200, 0, 0, 255};
  photo.at(7, 7) = {255, 0, 0, 128};
  const Conversion c = Convert(photo, Levels(8, 4.0f));
  const PixelImage picture = c.picture.ToImage();
  EXPECT_EQ(picture.at(0, 0), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(picture.at(3, 3), (Rgba8{191, 0, 0, 255}));
  EXPECT_EQ(picture.at(7, 7), ReduceLevels(CompositeOntoWhite(PixelImage(1, 1, {255, 0, 0, 128})), 4.0f).at(0, 0));
  EXPECT_NE(picture.at(7, 7).g, 0) << "half-covered red is lighter than red";
  // The label counts what the preview shows: red and the light red, on white.
  EXPECT_EQ(c.report.colours, 2);
}

TEST(LevelsConversion, IsTheChannelReductionThenThePointResize) {
  const PixelImage photo = fixtures::Gradient(37, 53);
  const Conversion c = Convert(photo, Levels(24, 4.0f));
  EXPECT_EQ(c.picture.ToImage().pixels, PointResize(ReduceLevels(photo, 4.0f), 24, 24).pixels);
  EXPECT_LE(c.picture.palette.size(), 125u);  // 5 x 5 x 5 steps
}

TEST(Conversion, WithoutMeasuringTheErrorMakesTheSamePictureInBothModes) {
  const PixelImage photo = fixtures::Gradient(37, 53);
  ConvertOptions colours;
  colours.grid = 16;
  colours.colours = 8;
  for (ConvertOptions options : {colours, Levels(24, 4.0f)}) {
    SCOPED_TRACE(options.mode == ReductionMode::Levels ? "levels" : "colours");
    const Conversion measured = Convert(photo, options);
    options.measureError = false;
    const Conversion shown = Convert(photo, options);
    EXPECT_EQ(shown.picture.ToImage().pixels, measured.picture.ToImage().pixels);
    EXPECT_EQ(shown.picture.palette, measured.picture.palette);
    EXPECT_GT(measured.report.meanDeltaE, 0.0);
    EXPECT_EQ(shown.report.meanDeltaE, 0.0);
  }
}

}  // namespace
}  // namespace velmora::pixelart
