#include "import/color_reduction.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace velmora {
namespace {

struct ReductionCase {
  float value;
  float levels;
  float expected;
};

class ReduceChannelValueTest : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ReduceChannelValueTest, GivesTheLevelOfTheRoundedByte) {
  const ReductionCase c = GetParam();
  EXPECT_FLOAT_EQ(ReduceChannelValue(c.value, c.levels), c.expected) << "v = " << c.value << ", f = " << c.levels;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReduceChannelValueTest,
    ::testing::Values(
        // 0.3 * 255 = 76.5 rounds to the even 76; 0.25 * 76 = 19 rounds to 1 level of 4.
        ReductionCase{0.3f, 4.0f, 0.25f},
        // 127.5 rounds to the even 128, exactly 2 levels.
        ReductionCase{0.5f, 4.0f, 0.5f}, ReductionCase{0.0f, 4.0f, 0.0f}, ReductionCase{1.0f, 4.0f, 1.0f},
        // Byte 32 gives 0.5 levels, which rounds to the even 0; byte 96 gives 1.5, which rounds to 2.
        ReductionCase{32.0f / 255.0f, 4.0f, 0.0f}, ReductionCase{96.0f / 255.0f, 4.0f, 0.5f},
        // Eight levels: byte 200 gives 6.25 levels, so 6 / 8.
        ReductionCase{200.0f / 255.0f, 8.0f, 0.75f},
        // Only the byte's low 8 bits count: 1.2 * 255 = 306 keeps 50, which is 0.78 levels.
        ReductionCase{1.2f, 4.0f, 0.25f}));

TEST(ReduceChannelValue, EightLevelsGiveNineValuesInSteps) {
  std::set<float> values;
  for (int byte = 0; byte < 256; ++byte) {
    const float reduced = ReduceChannelValue(static_cast<float>(byte) / 255.0f, 8.0f);
    EXPECT_GE(reduced, 0.0f);
    EXPECT_LE(reduced, 1.0f);
    EXPECT_FLOAT_EQ(reduced * 8.0f, static_cast<float>(static_cast<int>(reduced * 8.0f)));
    values.insert(reduced);
  }
  EXPECT_EQ(values.size(), 9u);
}

TEST(ReduceChannelValue, NonFiniteInputCountsAsZero) {
  EXPECT_EQ(ReduceChannelValue(std::numeric_limits<float>::quiet_NaN(), 4.0f), 0.0f);
  EXPECT_EQ(ReduceChannelValue(std::numeric_limits<float>::infinity(), 4.0f), 0.0f);
}

}  // namespace
}  // namespace velmora
