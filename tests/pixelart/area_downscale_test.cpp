#include "pixelart/area_downscale.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace velmora::pixelart {
namespace {

using fixtures::Opaque;

AlphaOptions Threshold(float threshold) {
  AlphaOptions alpha;
  alpha.useAlpha = true;
  alpha.threshold = threshold;
  return alpha;
}

TEST(AreaDownscale, AveragesInLinearLight) {
  PixelImage image(2, 2);
  image.pixels = {Opaque(0, 0, 0), Opaque(255, 255, 255), Opaque(255, 255, 255), Opaque(0, 0, 0)};
  // Half black, half white is 0.5 in linear light: sRGB byte 188, not 128.
  EXPECT_EQ(AreaDownscale(image, 1, 1).at(0, 0), Opaque(188, 188, 188));
}

TEST(AreaDownscale, FlatColoursSurviveExactly) {
  const PixelImage image =
      fixtures::Quadrants(12, Opaque(200, 30, 40), Opaque(12, 180, 90), Opaque(1, 2, 3), Opaque(250, 240, 230));
  for (const int size : {2, 4, 6}) {
    const PixelImage small = AreaDownscale(image, size, size);
    EXPECT_EQ(small.at(0, 0), Opaque(200, 30, 40));
    EXPECT_EQ(small.at(size - 1, 0), Opaque(12, 180, 90));
    EXPECT_EQ(small.at(0, size - 1), Opaque(1, 2, 3));
    EXPECT_EQ(small.at(size - 1, size - 1), Opaque(250, 240, 230));
  }
}

TEST(AreaDownscale, SharesPartlyCoveredPixels) {
  // Three columns into two: the middle column is split between both results.
  PixelImage image(3, 1);
  image.pixels = {Opaque(255, 0, 0), Opaque(0, 255, 0), Opaque(0, 0, 255)};
  const PixelImage two = AreaDownscale(image, 2, 1);
  // 2/3 red + 1/3 green in linear light, and the mirror for the other side.
  EXPECT_EQ(two.at(0, 0), Opaque(213, 156, 0));
  EXPECT_EQ(two.at(1, 0), Opaque(0, 156, 213));
}

TEST(AreaDownscale, PremultipliedAlphaKeepsHiddenColoursOut) {
  PixelImage image(2, 1);
  image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 0}};
  const PixelImage one = AreaDownscale(image, 1, 1, Threshold(0.5f));
  EXPECT_EQ(one.at(0, 0), Opaque(255, 0, 0));
}

TEST(AreaDownscale, TheAlphaThresholdDecidesWhatStaysOpaque) {
  // A dark one-pixel outline in a transparent 4 x 4 block covers a quarter of it.
  PixelImage image(8, 4, {0, 0, 0, 0});
  for (int y = 0; y < 4; ++y) image.at(0, y) = {20, 20, 20, 255};
  const PixelImage low = AreaDownscale(image, 2, 1, Threshold(0.2f));
  EXPECT_EQ(low.at(0, 0), Opaque(20, 20, 20));
  EXPECT_EQ(low.at(1, 0).a, 0);
  const PixelImage high = AreaDownscale(image, 2, 1, Threshold(0.5f));
  EXPECT_EQ(high.at(0, 0).a, 0);
  // Without alpha the same block is one opaque average.
  EXPECT_EQ(AreaDownscale(image, 2, 1).at(0, 0).a, 255);
}

TEST(AreaDownscale, RefusesAnEmptySourceOrResult) {
  EXPECT_THROW(AreaDownscale(PixelImage{}, 4, 4), std::invalid_argument);
  EXPECT_THROW(AreaDownscale(fixtures::Gradient(4, 4), 0, 4), std::invalid_argument);
}

}  // namespace
}  // namespace velmora::pixelart
