/*
 * Checks the arithmetic of the square crop on a photo: where it starts, how it moves and how it
 * scales around a point. The frame keeps fractions between calls, and rect() gives them in whole
 * pixels inside the photo.
 */
#include "import/crop_frame.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

struct StartCase {
  int width, height;
  pixelart::CropRect expected;
};

class CropFrameStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(CropFrameStartTest, IsTheLargestCentredSquare) {
  const StartCase c = GetParam();
  EXPECT_EQ(CropFrame(c.width, c.height).rect(), c.expected);
}

// Odd margins are cut down at the start: (255 - 100) / 2 = 77.5 gives 77.
INSTANTIATE_TEST_SUITE_P(Photos, CropFrameStartTest,
                         ::testing::Values(StartCase{256, 256, {0, 0, 256, 256}},  // a square photo: all of it
                                           StartCase{256, 192, {32, 0, 192, 192}},
                                           StartCase{100, 255, {0, 77, 100, 100}}, StartCase{3, 5, {0, 1, 3, 3}}));

TEST(CropFrame, MovesInWholePixelsAndStaysInsideThePhoto) {
  CropFrame frame(200, 100);
  frame.MoveBy({0.4f, 0.0f});
  EXPECT_EQ(frame.rect().x, 50) << "a fraction of a pixel is kept, not shown";
  frame.MoveBy({0.4f, 0.0f});
  // 50 + 0.4 + 0.4 = 50.8 shows as 51; had the first move been rounded away, it would still be 50.
  EXPECT_EQ(frame.rect().x, 51);
  frame.MoveBy({-500.0f, 30.0f});
  // The square fills the photo's height, so the move of 30 upwards has no room.
  EXPECT_EQ(frame.rect(), (pixelart::CropRect{0, 0, 100, 100}));
  frame.MoveBy({500.0f, -30.0f});
  EXPECT_EQ(frame.rect(), (pixelart::CropRect{100, 0, 100, 100}));
}

TEST(CropFrame, ScalingKeepsTheFixedPointInPlace) {
  CropFrame frame(200, 200);
  // Half the size around the photo point (150, 50): that point stays at
  // three quarters across and one quarter up the square.
  frame.ScaleBy(0.5f, {150.0f, 50.0f});
  EXPECT_EQ(frame.rect(), (pixelart::CropRect{75, 25, 100, 100}));
  frame.ScaleBy(0.5f, {150.0f, 50.0f});
  // 150 - 0.75 * 50 = 112.5 and 50 - 0.25 * 50 = 37.5, both shown rounded up.
  EXPECT_EQ(frame.rect(), (pixelart::CropRect{113, 38, 50, 50}));
  // Growing past the photo stops at its shorter side, moved back inside.
  frame.ScaleBy(10.0f, {190.0f, 190.0f});
  EXPECT_EQ(frame.rect(), (pixelart::CropRect{0, 0, 200, 200}));
}

TEST(CropFrame, NeverShrinksBelowItsSmallestSizeOrTakesNonsense) {
  CropFrame frame(64, 64);
  frame.ScaleBy(0.001f, {10.0f, 10.0f});
  // 64 * 0.001 would be far below one pixel, so the smallest side of 8 holds.
  EXPECT_EQ(frame.rect().width, 8);
  EXPECT_EQ(frame.minSize(), 8.0f);
  const pixelart::CropRect before = frame.rect();
  frame.ScaleBy(0.0f, {0.0f, 0.0f});
  frame.ScaleBy(-2.0f, {0.0f, 0.0f});
  // Without being ignored, an infinite factor would grow the square to the full 64.
  frame.ScaleBy(std::numeric_limits<float>::infinity(), {0.0f, 0.0f});
  EXPECT_EQ(frame.rect(), before);
  EXPECT_EQ(CropFrame(5, 4).minSize(), 4.0f) << "a tiny photo keeps all of its short side";
}

}  // namespace
}  // namespace velmora
