/*
 * Checks how a crop frame is fitted to a photo, centred in it and cut out of it. Clamping and
 * centring work on plain numbers, while the cut compares pixels with those of the source photo.
 */
#include "pixelart/crop.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace velmora::pixelart {
namespace {

struct ClampCase {
  CropRect in;
  int width, height;
  CropRect expected;
};

class ClampCropTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampCropTest, KeepsTheFrameInsideThePhoto) {
  const ClampCase c = GetParam();
  EXPECT_EQ(ClampCrop(c.in, c.width, c.height), c.expected);
}

// In the second case 70 + 50 passes the width of 100, so x becomes 100 - 50 = 50, and y becomes 80
// - 50 = 30. The size is kept unless it exceeds the photo.
INSTANTIATE_TEST_SUITE_P(Cases, ClampCropTest,
                         ::testing::Values(ClampCase{{10, 10, 50, 50}, 100, 80, {10, 10, 50, 50}},   // inside
                                           ClampCase{{70, 60, 50, 50}, 100, 80, {50, 30, 50, 50}},   // moved back
                                           ClampCase{{-5, -9, 20, 20}, 100, 80, {0, 0, 20, 20}},     // moved in
                                           ClampCase{{0, 0, 200, 200}, 100, 80, {0, 0, 100, 80}},    // shrunk
                                           ClampCase{{3, 3, 0, -4}, 100, 80, {3, 3, 1, 1}},          // at least 1
                                           ClampCase{{3, 3, 10, 10}, 0, 80, {0, 0, 0, 0}}));         // no photo

TEST(CentredSquare, IsTheLargestSquareInTheMiddle) {
  EXPECT_EQ(CentredSquare(300, 200), (CropRect{50, 0, 200, 200}));
  // The 101 spare rows halve to 50, with the odd row left at the bottom.
  EXPECT_EQ(CentredSquare(200, 301), (CropRect{0, 50, 200, 200}));
  EXPECT_EQ(CentredSquare(64, 64), (CropRect{0, 0, 64, 64}));
}

TEST(Crop, MapsEachResultPixelToTheSourcePixelAtTheFrameOffset) {
  const PixelImage photo = fixtures::Gradient(20, 16);
  const CropRect rect{5, 3, 8, 8};
  const PixelImage part = Crop(photo, rect);
  ASSERT_EQ(part.width, 8);
  ASSERT_EQ(part.height, 8);
  // Neighbouring Gradient pixels differ, so a frame shifted by one pixel would fail here.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(part.at(x, y), photo.at(x + 5, y + 3));
  EXPECT_EQ(Crop(photo, FullFrame(photo)).pixels, photo.pixels);
}

}  // namespace
}  // namespace velmora::pixelart
