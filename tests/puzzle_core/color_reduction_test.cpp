/*
 * Pins the arithmetic that turns a pixel into a palette colour. A channel is scaled to a byte and
 * rounded to one of a few evenly spaced steps, while Classify sorts a pixel by its alpha and
 * brightness. Tables hold the boundary values, so a moved threshold fails a row that names it, and
 * sweeps over byte values cover what lies between.
 */
#include "puzzle/color_reduction.h"

#include "puzzle/puzzle_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace velmora {
namespace {

using ColorReduction::Classify;
using ColorReduction::PixelKind;
using ColorReduction::ReduceColor;
using ColorReduction::ReduceValue;

struct ReductionCase {
  int byte;
  float expected;
};

class ReduceValueFactor8Test : public ::testing::TestWithParam<ReductionCase> {};

// With 8 steps a byte b lands on b/32, rounded to the even step on ties.
TEST_P(ReduceValueFactor8Test, MapsTheByteToItsStep) {
  const auto c = GetParam();
  EXPECT_EQ(ReduceValue(ByteToChannel(static_cast<unsigned char>(c.byte)), 8.0f), c.expected)
      << "byte " << c.byte;
}

// Ties sit at odd multiples of 16. Byte 16 is half a step and goes down to 0, byte 48 is 1.5 steps
// and goes up to 2, which is 0.25, and byte 80 is 2.5 and goes down to the same 2. Rounding halves
// up would fail at 16, truncating at 17.
INSTANTIATE_TEST_SUITE_P(Table, ReduceValueFactor8Test,
                         ::testing::Values(ReductionCase{0, 0.0f}, ReductionCase{1, 0.0f},
                                           ReductionCase{15, 0.0f}, ReductionCase{16, 0.0f},
                                           ReductionCase{17, 0.125f}, ReductionCase{47, 0.125f},
                                           ReductionCase{48, 0.25f}, ReductionCase{80, 0.25f},
                                           ReductionCase{81, 0.375f}, ReductionCase{112, 0.5f},
                                           ReductionCase{144, 0.5f}, ReductionCase{240, 1.0f},
                                           ReductionCase{239, 0.875f}, ReductionCase{255, 1.0f}));

TEST(ReduceValueTest, EveryByteGivesOneOfTheFactorPlusOneSteps) {
  for (float factor : {8.0f, 3.0f, 5.0f, 2.5f}) {
    std::set<float> steps;
    for (int b = 0; b < 256; ++b) {
      const float v = ReduceValue(ByteToChannel(static_cast<unsigned char>(b)), factor);
      bool isStep = false;
      // Dividing k by the same float factor rounds identically, so == needs no tolerance. A
      // fraction in the factor adds no step: 2.5 allows 0, 0.4 and 0.8, but not 1.0.
      for (int k = 0; k <= static_cast<int>(factor); ++k) isStep |= (v == k / factor);
      EXPECT_TRUE(isStep) << "factor " << factor << " byte " << b << " gives " << v;
      steps.insert(v);
    }
    EXPECT_LE(steps.size(), static_cast<std::size_t>(std::floor(factor)) + 1) << factor;
  }
}

TEST(ReduceValueTest, TakesTheLowByteOfTheScaledValue) {
  // 257/255 scales to 257, whose low byte is 1: reduced like byte 1.
  EXPECT_EQ(ReduceValue(257.0f / 255.0f, 255.0f), ReduceValue(ByteToChannel(1), 255.0f));
  EXPECT_EQ(ReduceValue(257.0f / 255.0f, 255.0f), 1.0f / 255.0f);
  EXPECT_EQ(ReduceValue(-1.0f / 255.0f, 255.0f), ReduceValue(1.0f, 255.0f))
      << "-1 has the low byte 255";
  // NaN equals nothing, itself included, so this also proves that no NaN gets through to a palette
  // colour.
  EXPECT_EQ(ReduceValue(std::numeric_limits<float>::quiet_NaN(), 8.0f), 0.0f);
}

TEST(ReduceColorTest, ReducesEachChannelAndMakesItOpaque) {
  // Red 16 is a tie that goes down, green 48 a tie that goes up. An alpha of 0.25 is transparent
  // to Classify, but ReduceColor does not look at it and returns 1.
  const Color reduced = ReduceColor(Color(ByteToChannel(16), ByteToChannel(48), 1.0f, 0.25f), 8.0f);
  EXPECT_EQ(reduced, Color(0.0f, 0.25f, 1.0f, 1.0f));
}

struct ClassifyCase {
  const char* name;
  Color color;
  PixelKind expected;
};

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, SortsThePixel) { EXPECT_EQ(Classify(GetParam().color), GetParam().expected); }

// Neighbouring bytes on either side of one half: 127/255 is about 0.498, 128/255 about 0.502.
const float k127 = ByteToChannel(127);
const float k128 = ByteToChannel(128);

// Brightness is the channel mean times alpha. Grey byte 2 gives 0.0078 and is black, byte 3 gives
// 0.0118 and is paintable. Byte 252 gives 0.988 and is still paintable, while 254, 254, 253 give
// 0.9948 and are white. White at alpha 0.6 has brightness 0.6, so it is painted like a colour.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ClassifyTest,
    ::testing::Values(
        ClassifyCase{"Alpha127IsTransparent", Color(0.5f, 0.5f, 0.5f, k127),
                     PixelKind::Transparent},
        ClassifyCase{"Alpha128IsByBrightness", Color(0.6f, 0.6f, 0.6f, k128), PixelKind::Paintable},
        ClassifyCase{"DarkAlpha128IsBlack", Color(0.0f, 0.0f, 0.0f, k128), PixelKind::Black},
        ClassifyCase{"ClearIsTransparent", Color::Clear(), PixelKind::Transparent},
        ClassifyCase{"Brightness0995IsWhite", Color(0.995f, 0.995f, 0.995f, 1.0f),
                     PixelKind::White},
        ClassifyCase{"Bytes254_254_253AreWhite",
                     Color(ByteToChannel(254), ByteToChannel(254), ByteToChannel(253), 1.0f),
                     PixelKind::White},
        ClassifyCase{"Bytes252AreStillPaintable",
                     Color(ByteToChannel(252), ByteToChannel(252), ByteToChannel(252), 1.0f),
                     PixelKind::Paintable},
        ClassifyCase{"OpaqueWhiteIsWhite", Color::White(), PixelKind::White},
        ClassifyCase{"OpaqueBlackIsBlack", Color::Black(), PixelKind::Black},
        ClassifyCase{"Byte2GreyIsBlack",
                     Color(ByteToChannel(2), ByteToChannel(2), ByteToChannel(2), 1.0f),
                     PixelKind::Black},
        ClassifyCase{"Byte3GreyIsPaintable",
                     Color(ByteToChannel(3), ByteToChannel(3), ByteToChannel(3), 1.0f),
                     PixelKind::Paintable},
        ClassifyCase{"Brightness05IsPaintable", Color(0.5f, 0.5f, 0.5f, 1.0f),
                     PixelKind::Paintable},
        ClassifyCase{"WhiteAtAlpha06IsPaintable", Color(1.0f, 1.0f, 1.0f, 0.6f),
                     PixelKind::Paintable},
        ClassifyCase{"MidGreyAtAlphaExactlyHalfIsPaintable", Color(0.8f, 0.8f, 0.8f, 0.5f),
                     PixelKind::Paintable},
        ClassifyCase{"DarkAtAlphaExactlyHalfIsBlack", Color(0.005f, 0.0f, 0.0f, 0.5f),
                     PixelKind::Black},
        ClassifyCase{"NaNIsTransparent",
                     Color(std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f, 1.0f),
                     PixelKind::Transparent}),
    [](const auto& info) { return std::string(info.param.name); });

// The import snaps photo palettes to the game's steps and the catalogue to
// every other one: both must come back from the game's reduction exactly,
// or a puzzle would show other colours than its preview (or merge two).
TEST(ReduceValueTest, TheGamesStepsAndEveryOtherOneSurviveItsReduction) {
  const float factor = PuzzleSettings::kColorReduceFactor;
  // The halving is an integer division, so the factor has to be even for the coarser steps to be a
  // subset of the finer ones.
  for (const int steps : {static_cast<int>(factor), static_cast<int>(factor) / 2}) {
    for (int k = 0; k <= steps; ++k) {
      // With a factor of 8, k = 3 gives 95.625 and is stored as byte 96. 96/32 is 3 again, so
      // 0.375 comes back and rounds to the same byte.
      const auto byte = static_cast<unsigned char>(std::lround(static_cast<double>(k) / steps * 255.0));
      const float reduced = ReduceValue(ByteToChannel(byte), factor);
      EXPECT_EQ(std::lround(reduced * 255.0f), byte) << k << " of " << steps;
      EXPECT_FLOAT_EQ(reduced * static_cast<float>(steps), static_cast<float>(k)) << k << " of " << steps;
    }
  }
}

TEST(BrightnessTest, WeighsTheChannelSumByAlpha) {
  EXPECT_EQ(ColorReduction::Brightness(Color(1.0f, 1.0f, 1.0f, 0.6f)), 0.6f);
  EXPECT_EQ(ColorReduction::GreyLevel(Color(0.25f, 0.5f, 0.75f, 0.1f)), 0.5f);
}

}  // namespace
}  // namespace velmora
