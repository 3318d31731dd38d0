/*
 * Runs the inspect command on real files in a temporary directory and checks its exit status,
 * standard output and error text. Most tests call RunInspectCommand directly with string streams,
 * while the last goes through RunApp to show that the subcommand is wired up. Status 0 comes with
 * one line of JSON, 1 with a message about the file, and 2 with the usage text.
 */
#include "storage/progress_summary_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/app.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "storage/progress_file.h"
#include "storage/record_stream_builder.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// The arguments are those after the subcommand's name, so a normal call passes just the file.
CommandRun Inspect(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunInspectCommand(args, out, err);
  return {status, out.str(), err.str()};
}

class InspectCommandTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return (dir_.path() / name).string(); }
  testing::TempDir dir_;
  LogCapture log_;  // keeps the decoder's log lines out of the test output
};

TEST_F(InspectCommandTest, PrintsOneLineOfJsonForAProgressFile) {
  TexutreSaveData record = testing::SampleRecord(5, 3, 3);
  // Counting the flags, each adding 0 or 1, keeps the expected text in step with SampleRecord's
  // pattern; for 5 x 3 it gives 3.
  int filled = 0;
  for (const auto& column : record.completedData)
    for (bool flag : column) filled += flag;
  WriteProgressFile(Path("cat.jpg"), record);
  const CommandRun run = Inspect({Path("cat.jpg")});
  EXPECT_EQ(run.status, 0) << run.err;
  // 15 pixels take 45 data bytes at 3 bytes each and 60 preview bytes at 4. The whole line is
  // compared, so key order, spacing and the final newline are fixed too.
  EXPECT_EQ(run.out, "{\"width\":5,\"height\":3,\"textureFormat\":3,\"dataBytes\":45,\"previewBytes\":60,"
                     "\"columns\":5,\"rows\":3,\"filled\":" + std::to_string(filled) + "}\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(InspectCommandTest, MissingDamagedAndForeignFilesExitWithOneAndAMessage) {
  ASSERT_TRUE(Files::WriteAllTextAtomic(Path("notes.txt"), "hello").empty());
  const auto good = testing::BuildRecordStream(testing::SampleRecord(4, 4, 4));
  // The first half keeps a valid header, so decoding starts and then runs out of input, unlike the
  // text file.
  ASSERT_TRUE(Files::WriteAllBytesAtomic(Path("cut.jpg"), std::span(good).first(good.size() / 2)).empty());
  testing::RecordLayout other;
  other.className = "Inventory";
  ASSERT_TRUE(Files::WriteAllBytesAtomic(Path("other.jpg"),
                                         testing::BuildRecordStream(testing::SampleRecord(1, 1, 4), other))
                  .empty());
  TexutreSaveData shortData = testing::SampleRecord(4, 4, 4);
  // A 4 x 4 picture in this format needs 64 bytes. The stream still decodes, so the fault shows
  // only when the bytes are held against the size.
  shortData.data.resize(10);
  WriteProgressFile(Path("short.jpg"), shortData);

  struct Case {
    std::string file;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{Path("missing.jpg"), "no such file"},
                                         {dir_.path().string(), "not a regular file"},
                                         {Path("notes.txt"), "damaged or not a progress file"},
                                         {Path("cut.jpg"), "damaged or not a progress file"},
                                         {Path("other.jpg"), "is not a progress file"},
                                         {Path("short.jpg"), "is damaged"}}) {
    SCOPED_TRACE(c.file);
    const CommandRun run = Inspect({c.file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_F(InspectCommandTest, WrongArgumentsPrintUsage) {
  // The command takes exactly one file, so both none and two are refused.
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"a", "b"}}) {
    const CommandRun run = Inspect(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: velmora inspect FILE"), std::string::npos);
  }
}

TEST_F(InspectCommandTest, IsASubcommandOfTheApp) {
  WriteProgressFile(Path("cat.jpg"), testing::SampleRecord(1, 1, 4));
  auto run = [](std::vector<std::string> args) {
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay alive and unresized until
    // RunApp returns.
    for (auto& arg : args) argv.push_back(arg.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = RunApp(static_cast<int>(argv.size()), argv.data());
    return CommandRun{status, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
  };
  const CommandRun good = run({"velmora", "inspect", Path("cat.jpg")});
  EXPECT_EQ(good.status, 0);
  // rfind with position 0 matches only at the start, making this a prefix check.
  EXPECT_EQ(good.out.rfind("{\"width\":1,\"height\":1,\"textureFormat\":4,", 0), 0u) << good.out;
  const CommandRun missing = run({"velmora", "inspect", Path("missing.jpg")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos);
}

}  // namespace
}  // namespace velmora
