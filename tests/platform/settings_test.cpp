/*
 * Checks how integer settings are stored in a JSON file under the data folder, and what a caller
 * gets when that file is absent, holds other kinds of values, is damaged or cannot be read. In
 * each of these cases GetInt returns the caller's default. They differ on writing: a damaged file
 * is moved aside and replaced, while an unreadable one makes SetInt fail and stays as it was.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// Each test gets its own fixture and so its own folder. The override is cleared in TearDown,
// before dir_ is destroyed.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::Override(dir_.path() / "data"); }
  void TearDown() override { DataFolder::ClearOverride(); }
  testing::TempDir dir_;
};

TEST_F(SettingsTest, AbsentKeysGiveTheDefaultAndNothingIsCreated) {
  EXPECT_EQ(Settings::GetInt("MagicFill", 5), 5);
  EXPECT_FALSE(Settings::HasKey("MagicFill"));
  EXPECT_FALSE(Files::Exists(Settings::FilePath()));
}

TEST_F(SettingsTest, StoresEveryIntegerIncludingZeroAndTheExtremes) {
  // The default passed below, 5, is not among these values, so a value that was not stored cannot
  // pass for a stored one.
  for (const int32_t value : {0, -1, 7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    ASSERT_TRUE(Settings::SetInt("k", value));
    EXPECT_EQ(Settings::GetInt("k", 5), value);
  }
  ASSERT_TRUE(Settings::SetInt("other", 3));
  EXPECT_EQ(Settings::GetInt("k", 5), std::numeric_limits<int32_t>::max()) << "keys are independent";
  EXPECT_EQ(Files::ReadAllText(Settings::FilePath()), "{\"k\":2147483647,\"other\":3}");
}

TEST_F(SettingsTest, FollowsAChangedDataFolder) {
  ASSERT_TRUE(Settings::SetInt("k", 1));
  DataFolder::Override(dir_.path() / "elsewhere");
  // The default 9 differs from the stored 1, which shows that the file's path is worked out anew
  // after the folder changes.
  EXPECT_EQ(Settings::GetInt("k", 9), 9);
}

TEST_F(SettingsTest, ValuesThatAreNotInt32ReadAsAbsent) {
  ASSERT_TRUE(Files::CreateDirectory(Settings::FilePath().parent_path()));
  // The file is written directly to get values SetInt cannot produce. 4294967296 is 2^32 and would
  // become 0 if cut to 32 bits; 1.5 would become 1. The write returns an empty result on success.
  ASSERT_TRUE(Files::WriteAllTextAtomic(Settings::FilePath(), R"({"big":4294967296,"text":"3","real":1.5})").empty());
  EXPECT_EQ(Settings::GetInt("big", 5), 5);
  EXPECT_EQ(Settings::GetInt("text", 5), 5);
  EXPECT_EQ(Settings::GetInt("real", 5), 5);
}

TEST_F(SettingsTest, ADamagedFileReadsAsEmptyAndIsKeptAsideOnTheNextWrite) {
  ASSERT_TRUE(Files::CreateDirectory(Settings::FilePath().parent_path()));
  ASSERT_TRUE(Files::WriteAllTextAtomic(Settings::FilePath(), "{\"MagicFill\":").empty());
  LogCapture log;
  EXPECT_EQ(Settings::GetInt("MagicFill", 5), 5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unreadable"));

  ASSERT_TRUE(Settings::SetInt("FloodFill", 2));
  EXPECT_EQ(Settings::GetInt("FloodFill", 5), 2);
  const auto files = Files::ListFiles(Settings::FilePath().parent_path());
  ASSERT_EQ(files.size(), 2u);
  // Picks whichever file is not the live one, so the order of the listing does not matter.
  const auto aside = files[0] == Settings::FilePath() ? files[1] : files[0];
  EXPECT_NE(aside.filename().string().find("settings.json.damaged-"), std::string::npos);
  EXPECT_EQ(Files::ReadAllText(aside), "{\"MagicFill\":");
}

TEST_F(SettingsTest, AFileThatCannotBeReadGivesDefaultsAndIsNeverReplaced) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(Files::CreateDirectory(Settings::FilePath().parent_path()));
  ASSERT_TRUE(Files::WriteAllTextAtomic(Settings::FilePath(), R"({"MagicFill":12})").empty());
  // The folders are opened to everyone so that the file's own mode is the one thing that stops the
  // read. The attempt is made in an unprivileged child because root is not held back by file
  // modes.
  fs::permissions(dir_.path(), fs::perms::all);
  fs::permissions(Settings::FilePath().parent_path(), fs::perms::all);
  fs::permissions(Settings::FilePath(), fs::perms::none);
  const testing::ChildEnd end = testing::RunInChild(
      [] {
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("MagicFill", 5), 5);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be read"));
        EXPECT_FALSE(Settings::SetInt("MagicFill", 4));
      },
      testing::ChildLimits::Unprivileged());
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
  // Gives the owner access again, so that this process can compare the contents.
  fs::permissions(Settings::FilePath(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Files::ReadAllText(Settings::FilePath()), R"({"MagicFill":12})");
  // One file means that no copy was set aside, unlike for a damaged file.
  EXPECT_EQ(Files::ListFiles(Settings::FilePath().parent_path()).size(), 1u);
}

}  // namespace
}  // namespace velmora
