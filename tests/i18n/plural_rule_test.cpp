/*
 * Checks the parser and evaluator of gettext plural expressions, which turn a number into the
 * index of a translation's form. Tables of numbers and expected forms cover real language rules
 * and C's operator semantics. Separate tests feed in malformed and overly nested text, which Parse
 * must answer with an empty optional.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/core/i18n/plural_rule.h"

namespace velmora {
namespace {

// The rules of the shipped languages, as their catalogues' headers write them.
constexpr std::string_view kGermanic = "(n != 1)";
// A comparison yields 0 or 1, which serves directly as the form: here 0 and 1 share the singular.
constexpr std::string_view kFrench = "(n > 1)";
// The n%100 test takes out the teens: 12 ends in 2 but gets form 2, while 22 and 102 get form 1.
constexpr std::string_view kPolish = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
// Unlike in Polish, 21 and 101 take the singular form 0; 11 and 111 are excluded by n%100.
constexpr std::string_view kRussian =
    "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";

struct RuleCase {
  std::string_view rule;
  std::vector<std::pair<uint64_t, uint64_t>> formsByNumber;
};

class PluralRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleTest, PicksTheFormOfEachNumber) {
  const std::optional<PluralRule> rule = PluralRule::Parse(GetParam().rule);
  ASSERT_TRUE(rule.has_value()) << GetParam().rule;
  for (const auto& [n, form] : GetParam().formsByNumber) EXPECT_EQ(rule->FormFor(n), form) << "n = " << n;
}

// In the precedence case, 3 gives 3*2+1 == 7, so 1; 0 gets its 1 from `!n`; 4 gives 9, so 0. The
// last case fixes that division and remainder by zero yield 0 instead of trapping.
INSTANTIATE_TEST_SUITE_P(
    Languages, PluralRuleTest,
    testing::Values(RuleCase{kGermanic, {{0, 1}, {1, 0}, {2, 1}, {5, 1}, {21, 1}}},
                    RuleCase{kFrench, {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
                    RuleCase{kPolish, {{0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {21, 2}, {22, 1},
                                       {25, 2}, {102, 1}, {112, 2}}},
                    RuleCase{kRussian, {{0, 2}, {1, 0}, {2, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {25, 2},
                                        {101, 0}, {111, 2}, {1001, 0}}},
                    // Precedence as in C: * before +, comparisons before &&, && before ||.
                    RuleCase{"n * 2 + 1 == 7 || !n", {{3, 1}, {0, 1}, {4, 0}}},
                    RuleCase{"n / 0 + n % 0", {{9, 0}}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return "Rule" + std::to_string(info.index); });

TEST(PluralRuleParseTest, RefusesWhatIsNotAWholeExpression) {
  for (std::string_view broken : {"", "n ==", "(n != 1", "n ? 1", "n ? 1 : ", "x", "n != 1)", "n != 1; extra",
                                  "n === 1", "1 2"})
    EXPECT_FALSE(PluralRule::Parse(broken).has_value()) << "'" << broken << "'";
}

TEST(PluralRuleParseTest, RefusesNestingDeeperThanAnyLanguageNeeds) {
  // The parentheses balance and the text is otherwise valid, so only its depth can be the reason
  // for refusal. The run of `!` tests the same limit without parentheses.
  std::string deep(500, '(');
  deep += "n";
  deep += std::string(500, ')');
  EXPECT_FALSE(PluralRule::Parse(deep).has_value());
  EXPECT_FALSE(PluralRule::Parse(std::string(500, '!') + "n").has_value());
}

}  // namespace
}  // namespace velmora
