// Every command prints its usage from the one form it declares.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_icon.h"
#include "import/convert_command.h"
#include "platform/core/usage_text.h"
#include "puzzle/analyze_command.h"
#include "storage/progress_summary_command.h"

namespace velmora {
namespace {

// Pins the layout of usage text with literal strings, then runs a table of commands and looks for
// each one's declared form in what it prints. The expected text of the second part is built with
// UsageText itself, so it depends on the first part being right. The commands are called in
// process, with string streams taking their output.
TEST(UsageTextTest, TheFirstFormFollowsUsageAndTheOthersAlignUnderIt) {
  EXPECT_EQ(UsageText({"velmora a"}), "usage: velmora a\n");
  EXPECT_EQ(UsageText({"velmora a", "velmora b X"}), "usage: velmora a\n       velmora b X\n");
}

using Command = std::function<int(std::span<const std::string>, std::ostream&, std::ostream&)>;

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores. The form is only a view; its text has to outlive the case.
struct UsageCase {
  const char* name;
  Command run;
  std::vector<std::string> args;
  std::string_view form;
};

class CommandUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandUsageTest, AMisuseOrHelpPrintsTheDeclaredForm) {
  const UsageCase& c = GetParam();
  std::ostringstream out, err;
  c.run(c.args, out, err);
  // Both streams are joined, so it does not matter which one a command uses for help or misuse.
  const std::string printed = out.str() + err.str();
  const std::size_t usage = printed.find(UsageText({c.form}));
  ASSERT_NE(usage, std::string::npos) << printed;
  // The declared form must start at the first "usage: " and no second one may follow, so the usage
  // is printed exactly once.
  EXPECT_EQ(printed.find("usage: "), usage) << printed;
  EXPECT_EQ(printed.find("usage: ", usage + 1), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandUsageTest,
    ::testing::Values(UsageCase{"AnalyzeHelp", RunAnalyzeCommand, {"--help"}, kAnalyzeUsage},
                      UsageCase{"AnalyzeWithoutPicture", RunAnalyzeCommand, {}, kAnalyzeUsage},
                      UsageCase{"ConvertHelp", RunConvertCommand, {"--help"}, kConvertUsage},
                      UsageCase{"InspectWithoutFile", RunInspectCommand, {}, kInspectUsage},
                      UsageCase{"IconWithoutFile",
                                [](std::span<const std::string> args, std::ostream& out, std::ostream& err) {
                                  // This command is given its own container of arguments, so the
                                  // span is copied to fit the common signature.
                                  return RunIconCommand({args.begin(), args.end()}, out, err);
                                },
                                {},
                                kIconUsage}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
