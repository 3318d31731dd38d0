/*
 * Checks how UnlockList turns ids into a JSON array on disk and back, and what it does when the
 * file is absent, damaged or cannot be written. Tests that expect a log entry create a LogCapture
 * before the call that should log.
 */
#include "storage/unlock_list.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

class UnlockListTest : public ::testing::Test {
 protected:
  std::filesystem::path file_;
  // file_ is declared before dir_ and so constructed first. Its path can only be set here, once
  // the directory exists.
  void SetUp() override { file_ = dir_.path() / "unlocked.json"; }
  testing::TempDir dir_;
};

TEST_F(UnlockListTest, SerializesAsCompactJsonWithStandardEscaping) {
  struct Case {
    std::vector<std::string> ids;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{}, "[]"},
      {{"cat7"}, R"(["cat7"])"},
      {{"cat7", "dog2"}, R"(["cat7","dog2"])"},
      {{"cat7", "cat7"}, R"(["cat7","cat7"])"},
      {{"a\"b\\c", "tab\there", "\xC3\xA9t\xC3\xA9"}, "[\"a\\\"b\\\\c\",\"tab\\there\",\"\xC3\xA9t\xC3\xA9\"]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnlockList::Serialize(c.ids), c.text);
    ASSERT_TRUE(UnlockList::Save(file_, c.ids));
    EXPECT_EQ(Files::ReadAllText(file_), c.text);
    EXPECT_EQ(UnlockList::Load(file_).ids, c.ids) << "read back in the same order";
  }
}

TEST_F(UnlockListTest, NoFileIsAnEmptyListAndLoadingCreatesNothing) {
  EXPECT_TRUE(UnlockList::Load(file_).ids.empty());
  EXPECT_FALSE(Files::Exists(file_));
}

TEST_F(UnlockListTest, ADamagedFileIsLoggedReadAsEmptyAndKeptAside) {
  // In turn: an empty file, an array that is cut off, a root that is no array, and elements that
  // are not strings.
  for (const std::string damaged : {"", "[\"cat7\"", "{\"ids\":[]}", "[1,2]", "[\"a\",null]"}) {
    SCOPED_TRACE(damaged);
    // Each case needs a directory of its own, because the files in it are counted below.
    testing::TempDir dir;
    const auto file = dir.path() / "unlocked.json";
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, damaged).empty());
    LogCapture log;
    EXPECT_TRUE(UnlockList::Load(file).ids.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The unlock list"));
    EXPECT_FALSE(Files::Exists(file)) << "moved out of the way of the next save";
    const auto kept = Files::ListFiles(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Files::ReadAllText(kept[0]), damaged);

    ASSERT_TRUE(UnlockList::Save(file, {"dog2"}));
    // The two files are the damaged one set aside and the new list.
    EXPECT_EQ(Files::ListFiles(dir.path()).size(), 2u) << "the next unlock does not destroy the damaged file";
  }
}

TEST_F(UnlockListTest, AnIdThatIsNotUtf8IsLoggedAndTheOldFileKept) {
  ASSERT_TRUE(UnlockList::Save(file_, {"cat7"}));
  LogCapture log;
  // The byte 0xFF never occurs in UTF-8. One bad id fails the whole save, so the valid "cat7" is
  // not written either.
  EXPECT_FALSE(UnlockList::Save(file_, {"cat7", "\xFF"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot save the unlock list"));
  EXPECT_EQ(Files::ReadAllText(file_), R"(["cat7"])");
}

}  // namespace
}  // namespace velmora
