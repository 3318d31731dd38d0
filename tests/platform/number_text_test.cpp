/*
 * Checks that ParseFiniteFloat accepts a text only when the whole of it is a finite number that a
 * float can hold. One parameterised test runs over a table that pairs each text with its value or
 * with a refusal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/core/number_text.h"

namespace velmora {
namespace {

struct NumberCase {
  std::string_view text;
  std::optional<float> value;  // nullopt: refused
};

class FiniteFloatTest : public testing::TestWithParam<NumberCase> {};

TEST_P(FiniteFloatTest, ReadsTheWholeTextOrRefusesIt) {
  const NumberCase& c = GetParam();
  // 42 matches no accepted value in the table, so it reveals a refused text such as "1.5s" that
  // stored its leading 1.5 anyway.
  float out = 42.0f;
  const bool read = ParseFiniteFloat(c.text, out);
  EXPECT_EQ(read, c.value.has_value());
  EXPECT_FLOAT_EQ(out, c.value.value_or(42.0f)) << "a refused text leaves the number as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FiniteFloatTest,
    testing::Values(NumberCase{"0.5", 0.5f}, NumberCase{"-3", -3.0f}, NumberCase{"1e-2", 0.01f},
                    NumberCase{"0.016666", 0.016666f}, NumberCase{"10", 10.0f}, NumberCase{"", std::nullopt},
                    NumberCase{" 1", std::nullopt}, NumberCase{"1 ", std::nullopt}, NumberCase{"+1", std::nullopt},
                    NumberCase{"0x10", std::nullopt}, NumberCase{"inf", std::nullopt},
                    NumberCase{"nan", std::nullopt}, NumberCase{"1e99", std::nullopt},
                    NumberCase{"1.5s", std::nullopt}, NumberCase{"abc", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace velmora
