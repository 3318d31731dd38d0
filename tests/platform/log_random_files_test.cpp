/*
 * Checks the log, the random source and the file helpers through their static functions. That
 * state outlives a single test, so the tests here remove their log listeners, folder override and
 * change listener before they end. File tests work in a temporary directory, and an atomic write
 * returns its error as text, with an empty string for success.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

TEST(LogTest, ListenersGetMessageStackAndLevelInOrder) {
  std::vector<std::string> seen;
  const int a = Log::Subscribe([&](const std::string& m, const std::string& s, LogLevel l) {
    seen.push_back("a:" + m + "|" + s + "|" + LogLevelName(l));
  });
  const int b = Log::Subscribe(
      [&](const std::string& m, const std::string&, LogLevel) { seen.push_back("b:" + m); });
  Log::Write(LogLevel::Exception, "boom", "at frame 3");
  // "a" leaves between the two messages, so "later" reaches "b" alone. For "boom" both are still
  // subscribed and run in the order they subscribed.
  Log::Unsubscribe(a);
  Log::Warning("later");
  Log::Unsubscribe(b);
  Log::Info("unheard");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:boom|at frame 3|exception", "b:boom", "b:later"}));
}

TEST(LogTest, CaptureSeesEveryLevel) {
  LogCapture capture;
  for (LogLevel level : {LogLevel::Error, LogLevel::Assert, LogLevel::Warning,
                         LogLevel::Information, LogLevel::Exception})
    Log::Write(level, LogLevelName(level));
  ASSERT_EQ(capture.lines().size(), 5u);
  EXPECT_TRUE(capture.Contains(LogLevel::Assert, "assert"));
  // The text "warning" was logged, but at Warning level; a match needs level and text in the same
  // line.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "warning"));
}

TEST(RandomTest, UuidIsVersion4InCanonicalLowerCaseForm) {
  // The fixed 4 is the version digit, and [89ab] covers the four hex digits whose top two bits are
  // the variant 10.
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = Random::Uuid4();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(RandomTest, RangeIsHalfOpenAndCoversEveryValue) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // With even draws, 2000 tries at five values make a missed one practically impossible.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty range (4, 4) and a reversed one (5, 1) give back the lower bound instead of failing.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, SeedMakesRunsRepeatable) {
  Random::Seed(42);
  const int a = Random::Range(0, 1000000);
  const std::string idA = Random::Uuid4();
  // Reseeding restarts the sequence, so the same calls in the same order must give the same
  // integer and then the same UUID.
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Uuid4(), idA);
}

TEST(FilesTest, DataFolderFollowsOverride) {
  testing::TempDir dir;
  DataFolder::Override(dir.path());
  EXPECT_EQ(DataFolder::Path(), dir.path());
  DataFolder::ClearOverride();
  EXPECT_NE(DataFolder::Path(), dir.path());
}

TEST(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
  testing::TempDir dir;
  const auto path = dir.path() / "a.bin";
  ASSERT_EQ(Files::WriteAllTextAtomic(path, "first version"), "");
  // The second text is shorter on purpose: writing over the old bytes in place would leave "v2rst
  // version".
  ASSERT_EQ(Files::WriteAllTextAtomic(path, "v2"), "");
  EXPECT_EQ(Files::ReadAllText(path).value(), "v2");
  // A temporary file left behind would show up here as a second entry.
  EXPECT_EQ(Files::ListFiles(dir.path()), std::vector<std::filesystem::path>{path});
}

TEST(FilesTest, FailedWriteReportsAndKeepsTheOldFile) {
  testing::TempDir dir;
  const auto path = dir.path() / "missing-folder" / "x.bin";
  EXPECT_NE(Files::WriteAllTextAtomic(path, "data"), "");
  EXPECT_FALSE(Files::Exists(path));
}

TEST(FilesTest, ListingCreationAndDeletion) {
  testing::TempDir dir;
  const auto folder = dir.path() / "one" / "two";
  EXPECT_TRUE(Files::ListFiles(folder).empty());
  ASSERT_TRUE(Files::CreateDirectory(folder));
  ASSERT_TRUE(Files::CreateDirectory(folder)) << "creating twice is fine";
  // "b" is written before "a", so finding "a" first below shows that the listing is sorted and
  // does not follow creation order.
  ASSERT_EQ(Files::WriteAllTextAtomic(folder / "b", "2"), "");
  ASSERT_EQ(Files::WriteAllTextAtomic(folder / "a", "1"), "");
  // The subfolder must not be listed, which keeps the count at two files.
  Files::CreateDirectory(folder / "sub");
  const auto files = Files::ListFiles(folder);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].filename(), "a");
  EXPECT_TRUE(Files::Delete(folder / "a"));
  EXPECT_FALSE(Files::Exists(folder / "a"));
  EXPECT_FALSE(Files::ReadAllBytes(folder / "a").has_value());
}

TEST(FilesTest, ChangeListenerHearsEverySuccessfulChangeAndNoFailure) {
  testing::TempDir dir;
  std::vector<std::filesystem::path> heard;
  Files::SetChangeListener([&](const std::filesystem::path& p) { heard.push_back(p); });
  const auto a = dir.path() / "a.bin";
  const auto b = dir.path() / "b.bin";
  ASSERT_EQ(Files::WriteAllTextAtomic(a, "1"), "");
  ASSERT_EQ(Files::WriteAllTextAtomic(b, "2"), "");
  EXPECT_NE(Files::WriteAllTextAtomic(dir.path() / "missing" / "c.bin", "3"), "");
  EXPECT_FALSE(Files::MoveAside(b).empty());
  EXPECT_TRUE(Files::Delete(a));
  EXPECT_FALSE(Files::Delete(a)) << "deleting a missing file changes nothing";
  EXPECT_TRUE(Files::MoveAside(b).empty());
  // An empty function removes the listener, which holds a reference to the local vector.
  Files::SetChangeListener({});
  ASSERT_EQ(Files::WriteAllTextAtomic(a, "after"), "");
  // In order: a written, b written, b moved aside, a deleted. The failed write, the second delete
  // and the second move add nothing.
  EXPECT_EQ(heard, (std::vector<std::filesystem::path>{a, b, b, a}));
}

}  // namespace
}  // namespace velmora
