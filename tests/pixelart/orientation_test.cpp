#include "pixelart/orientation.h"

#include <gtest/gtest.h>

namespace velmora::pixelart {
namespace {

// A 3 x 2 image whose pixels name their stored position: r = x, g = y.
PixelImage Named() {
  PixelImage image(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.at(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255};
  return image;
}

struct OrientCase {
  int orientation;
  int width, height;
  // The stored positions shown along the result's top row, left to right.
  std::vector<std::pair<int, int>> topRow;
};

class OrientTest : public ::testing::TestWithParam<OrientCase> {};

TEST_P(OrientTest, ShowsThePhotoAsAViewerWould) {
  const OrientCase c = GetParam();
  const PixelImage out = Orient(Named(), c.orientation);
  ASSERT_EQ(out.width, c.width);
  ASSERT_EQ(out.height, c.height);
  for (int x = 0; x < out.width; ++x) {
    EXPECT_EQ(out.at(x, 0).r, c.topRow[static_cast<std::size_t>(x)].first) << "x = " << x;
    EXPECT_EQ(out.at(x, 0).g, c.topRow[static_cast<std::size_t>(x)].second) << "x = " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, OrientTest,
    ::testing::Values(OrientCase{1, 3, 2, {{0, 0}, {1, 0}, {2, 0}}},  // as stored
                      OrientCase{2, 3, 2, {{2, 0}, {1, 0}, {0, 0}}},  // mirrored
                      OrientCase{3, 3, 2, {{2, 1}, {1, 1}, {0, 1}}},  // half a turn
                      OrientCase{4, 3, 2, {{0, 1}, {1, 1}, {2, 1}}},  // upside down
                      OrientCase{5, 2, 3, {{0, 0}, {0, 1}}},          // transposed
                      OrientCase{6, 2, 3, {{0, 1}, {0, 0}}},          // a quarter clockwise
                      OrientCase{7, 2, 3, {{2, 1}, {2, 0}}},          // transversed
                      OrientCase{8, 2, 3, {{2, 0}, {2, 1}}},          // a quarter anticlockwise
                      OrientCase{0, 3, 2, {{0, 0}, {1, 0}, {2, 0}}},  // unknown codes change nothing
                      OrientCase{9, 3, 2, {{0, 0}, {1, 0}, {2, 0}}}));

TEST(FlipRows, TwiceIsTheSameImage) {
  const PixelImage image = Named();
  const PixelImage flipped = FlipRows(image);
  EXPECT_EQ(flipped.at(2, 0), image.at(2, 1));
  EXPECT_EQ(FlipRows(flipped).pixels, image.pixels);
}

}  // namespace
}  // namespace velmora::pixelart
