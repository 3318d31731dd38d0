/*
 * Checks the colour conversions and the CIEDE2000 difference built on them. Conversions are tested
 * by going there and back or against white, whose coordinates are known; the difference is tested
 * against fixed Lab pairs in both argument orders. The image mean comes last, since it relies on
 * the byte-to-Lab conversion and the pair difference tested above.
 */
#include "pixelart/colour_space.h"

#include <gtest/gtest.h>

#include "pixelart/colour_error.h"
#include "fixtures.h"

namespace velmora::pixelart {
namespace {

TEST(ColourSpace, EveryByteRoundTripsThroughLinearLight) {
  for (int b = 0; b < 256; ++b) EXPECT_EQ(LinearToSrgb(SrgbToLinear(static_cast<uint8_t>(b))), b);
}

TEST(ColourSpace, OklabRoundTripsAndPutsWhiteAtOne) {
  const Vec3 white = SrgbBytesToOklab(255, 255, 255);
  EXPECT_NEAR(white.x, 1.0f, 1e-3f);
  EXPECT_NEAR(white.y, 0.0f, 1e-3f);
  const Vec3 linear{0.2f, 0.5f, 0.05f};
  const Vec3 back = OklabToLinear(LinearToOklab(linear));
  EXPECT_NEAR(back.x, linear.x, 1e-4f);
  EXPECT_NEAR(back.y, linear.y, 1e-4f);
  EXPECT_NEAR(back.z, linear.z, 1e-4f);
}

struct DeltaCase {
  Vec3 a, b;
  double expected;
};

class DeltaE2000Test : public ::testing::TestWithParam<DeltaCase> {};

// Pairs from the published CIEDE2000 test data.
TEST_P(DeltaE2000Test, MatchesThePublishedValue) {
  const DeltaCase c = GetParam();
  EXPECT_NEAR(DeltaE2000(c.a, c.b), c.expected, 1e-4);
  // The difference must not depend on which colour comes first.
  EXPECT_NEAR(DeltaE2000(c.b, c.a), c.expected, 1e-4);
}

// The fifth and sixth pairs have almost opposite hues, where a tiny change in either colour can
// flip which way round the mean hue is taken.
INSTANTIATE_TEST_SUITE_P(Pairs, DeltaE2000Test,
                         ::testing::Values(DeltaCase{{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425},
                                           DeltaCase{{50, 0, 0}, {50, -1, 2}, 2.3669},
                                           DeltaCase{{50, 2.5f, 0}, {73, 25, -18}, 27.1492},
                                           DeltaCase{{50, 2.5f, 0}, {50, 0, -2.5f}, 4.3065},
                                           DeltaCase{{50, 2.49f, -0.001f}, {50, -2.49f, 0.0009f}, 7.1792},
                                           DeltaCase{{50, -0.001f, 2.49f}, {50, 0.0009f, -2.49f}, 4.8045},
                                           DeltaCase{{60.2574f, -34.0099f, 36.2677f},
                                                     {60.4626f, -34.1751f, 39.4387f}, 1.2644}));

TEST(ColourSpace, SrgbWhiteIsLabHundred) {
  const Vec3 white = SrgbBytesToLab(255, 255, 255);
  EXPECT_NEAR(white.x, 100.0f, 0.01f);
  EXPECT_NEAR(white.y, 0.0f, 0.01f);
  EXPECT_NEAR(white.z, 0.0f, 0.01f);
}

TEST(MeanDeltaE2000, IsZeroForTheSameImageAndCountsOnlyOpaquePixels) {
  const PixelImage image = fixtures::Gradient(8, 8);
  EXPECT_EQ(MeanDeltaE2000(image, image), 0.0);
  PixelImage other = image;
  // Gradient starts with pure blue at pixel 0, so turning it black gives a real difference.
  other.pixels[0] = {0, 0, 0, 255};
  other.pixels[1] = {0, 0, 0, 0};  // transparent: not counted
  const Rgba8 p = image.pixels[0];
  const double one = DeltaE2000(SrgbBytesToLab(p.r, p.g, p.b), SrgbBytesToLab(0, 0, 0));
  // Of the 64 pixels one is transparent, leaving 63; 62 of those are equal and add 0, so the mean
  // is the one difference divided by 63.
  EXPECT_NEAR(MeanDeltaE2000(image, other), one / 63.0, 1e-9);
  EXPECT_THROW(MeanDeltaE2000(image, fixtures::Gradient(4, 4)), std::invalid_argument);
}

}  // namespace
}  // namespace velmora::pixelart
