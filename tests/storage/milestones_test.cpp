// The streak and milestones file: the streak over midnight, a missed day
// and a restart; milestones reached once and told once; and every damaged
// form of the file set aside with the counts starting again, the progress
// files untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "storage/milestones.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// The parse result is dereferenced without a check, so the text must be a date that parses.
LocalDate D(const char* text) { return *LocalDate::Parse(text); }

// Googletest builds a new fixture object for each test, so each test has its own temporary folder.
// Within a test, books share state through the file alone: one book sees what another recorded
// after loading it.
class MilestoneBookTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_.path() / "milestones.json"; }
  // Loads a new book from the same file, so a second call within a test stands for a restart of
  // the app. A missing file is accepted, but so is a damaged one, because just Unreadable fails
  // here; tests that care about the exact outcome call Load themselves.
  MilestoneBook Fresh() {
    MilestoneBook book(File());
    EXPECT_NE(book.Load(), MilestoneBook::LoadOutcome::Unreadable);
    return book;
  }
  // Binary mode keeps the bytes exactly as given, which the comparison with the file set aside
  // relies on. The stream closes at the end of the function, so the text is on disk before a book
  // loads it.
  void Write(const std::string& text) {
    std::ofstream out(File(), std::ios::binary);
    out << text;
  }
  std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> aside;
    for (const auto& file : Files::ListFiles(dir_.path()))
      if (Files::IsMovedAside(file)) aside.push_back(file);
    return aside;
  }
  const std::filesystem::path& Dir() const { return dir_.path(); }

 private:
  TempDir dir_;
};

// The streak counts days and finishedCount counts pictures. Four keys over 30 December, 31
// December and 1 January give a count of 4 but a streak of 3.
TEST_F(MilestoneBookTest, TheStreakCountsDaysInARowAcrossMidnightAndARestart) {
  MilestoneBook book = Fresh();
  // A book with nothing recorded has no last day, and the answer is 0 instead of an error.
  EXPECT_EQ(book.StreakOn(D("2027-12-30")), 0);
  book.RecordFinish("emoji-1f98a-32", D("2027-12-30"));
  book.RecordFinish("emoji-1f431-48", D("2027-12-30"));
  EXPECT_EQ(book.StreakOn(D("2027-12-30")), 1) << "two pictures on one day are one day";
  EXPECT_EQ(book.StreakOn(D("2027-12-31")), 1) << "the next day, before a picture, the streak still stands";
  book.RecordFinish("emoji-1f436-32", D("2027-12-31"));
  book.RecordFinish("emoji-1f42d-32", D("2028-01-01"));  // just after midnight, a new year
  EXPECT_EQ(book.StreakOn(D("2028-01-01")), 3);

  MilestoneBook restarted = Fresh();  // the next run reads the file
  EXPECT_EQ(restarted.StreakOn(D("2028-01-01")), 3);
  EXPECT_EQ(restarted.finishedCount(), 4);
  EXPECT_EQ(restarted.bestStreak(), 3);
  // The streak goes on from the stored last day: 1 January plus one day makes 4, so the file must
  // hold both the day and the length.
  restarted.RecordFinish("emoji-1f430-32", D("2028-01-02"));
  EXPECT_EQ(restarted.StreakOn(D("2028-01-02")), 4);
}

// The year 2028 has a 29 February. With pictures on the 27th and 28th the streak is 2, it still
// stands on the 29th, and on 1 March the last picture is two days back, so it is 0. Date
// arithmetic that forgot the leap day would answer 2 instead.
TEST_F(MilestoneBookTest, AMissedDayStartsTheStreakAgain) {
  MilestoneBook book = Fresh();
  book.RecordFinish("a", D("2028-02-27"));
  book.RecordFinish("b", D("2028-02-28"));
  EXPECT_EQ(book.StreakOn(D("2028-02-29")), 2);
  EXPECT_EQ(book.StreakOn(D("2028-03-01")), 0) << "the leap day went by without a picture";
  // Nothing was recorded since 28 February, so the file still holds that day. The zero comes from
  // comparing the stored day with the day asked about, not from a reset written at midnight.
  EXPECT_EQ(Fresh().StreakOn(D("2028-03-01")), 0) << "also after a restart";
  book.RecordFinish("c", D("2028-03-01"));
  EXPECT_EQ(book.StreakOn(D("2028-03-01")), 1);
  // The best streak keeps the earlier 2 although the current one is back at 1.
  EXPECT_EQ(book.bestStreak(), 2);
}

// RecordFinish returns the ids newly reached by that call, while TakeUntold hands over those not
// yet told and marks them told. The two are separate: being returned by RecordFinish does not make
// a milestone told.
TEST_F(MilestoneBookTest, MilestonesAreReachedOnceAndToldOnce) {
  MilestoneBook book = Fresh();
  EXPECT_EQ(book.RecordFinish("p0", D("2027-01-01")), std::vector<std::string>{"first"});
  EXPECT_TRUE(book.RecordFinish("p0", D("2027-01-01")).empty()) << "the same work again counts nothing";
  EXPECT_EQ(book.finishedCount(), 1);
  std::vector<std::string> reached;
  LocalDate day = D("2027-01-02");
  // One new picture a day, following p0 on 1 January. p6 on 7 January makes seven days in a row,
  // p9 on 10 January is the tenth picture, and p29 on 30 January is the thirtieth day, hence the
  // order of the ids expected below.
  for (int i = 1; i < 30; ++i, day = day.AddDays(1))
    for (std::string& id : book.RecordFinish("p" + std::to_string(i), day)) reached.push_back(id);
  EXPECT_EQ(reached, (std::vector<std::string>{"streak-7", "finished-10", "streak-30"}));
  // "first" comes back here as well, although the first RecordFinish call had already returned it.
  EXPECT_EQ(book.TakeUntold(), (std::vector<std::string>{"first", "streak-7", "finished-10", "streak-30"}));
  EXPECT_TRUE(book.TakeUntold().empty());
  EXPECT_TRUE(Fresh().TakeUntold().empty()) << "told is kept too";
  EXPECT_FALSE(Fresh().Reached("finished-50"));
  // The milestone belongs to the first whole category. A second category returns nothing and
  // leaves the stored name as "Bugs".
  EXPECT_EQ(book.RecordWholeCategory("Bugs"), std::vector<std::string>{"category"});
  EXPECT_TRUE(book.RecordWholeCategory("Birds").empty());
  EXPECT_EQ(Fresh().wholeCategory(), "Bugs");
}

TEST_F(MilestoneBookTest, TheFileIsOneSmallJsonObjectReplacedWhole) {
  MilestoneBook book = Fresh();
  book.RecordFinish("emoji-1f98a-32", D("2027-12-24"));
  const auto text = Files::ReadAllText(File());
  ASSERT_TRUE(text);
  // The file must match ToJson byte for byte, so not even a line break may follow the object.
  EXPECT_EQ(*text, book.ToJson());
  EXPECT_NE(text->find("\"lastDay\":\"2027-12-24\""), std::string::npos) << *text;
  EXPECT_EQ(Files::ListFiles(Dir()).size(), 1u) << "no temporary file left";
}

// The content is a std::string because the Binary case starts with a zero byte, at which a plain C
// string would end.
struct DamagedCase {
  const char* name;
  std::string content;
};

class DamagedMilestonesTest : public MilestoneBookTest, public ::testing::WithParamInterface<DamagedCase> {};

// Follows one damaged file through two runs. The first load moves it aside and starts from zero,
// the next finish writes a new file under the free name, and the second load reads that one and
// moves nothing, so there is still one file set aside.
TEST_P(DamagedMilestonesTest, IsSetAsideOnceAndTheCountsStartAgainWithoutTouchingProgress) {
  const std::filesystem::path progress = Dir() / "Saved" / "emoji-1f98a-32.jpg";
  ASSERT_TRUE(Files::CreateDirectory(progress.parent_path()));
  ASSERT_EQ(Files::WriteAllTextAtomic(progress, "progress bytes"), "");
  Write(GetParam().content);

  MilestoneBook book(File());
  EXPECT_EQ(book.Load(), MilestoneBook::LoadOutcome::Damaged);
  EXPECT_EQ(book.finishedCount(), 0);
  EXPECT_EQ(book.StreakOn(D("2027-12-24")), 0);
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u) << "kept for a look, under another name";
  // The damaged bytes must survive the move unchanged, including the empty and the binary content.
  EXPECT_EQ(Files::ReadAllText(aside[0]), GetParam().content);
  EXPECT_FALSE(Files::Exists(File()));

  book.RecordFinish("emoji-1f98a-32", D("2027-12-24"));
  MilestoneBook next(File());
  EXPECT_EQ(next.Load(), MilestoneBook::LoadOutcome::Read) << "the next run reads the new file: told once";
  EXPECT_EQ(next.finishedCount(), 1);
  EXPECT_EQ(SetAside().size(), 1u);
  EXPECT_EQ(Files::ReadAllText(progress), "progress bytes");
}

// Used in two ways: loaded whole as the good file, and cut in half for the CutShort case. A change
// here must keep it a file that loads as Read.
const std::string kGood =
    R"({"version":1,"finished":["a"],"finishedCount":1,"lastDay":"2027-12-24","streak":1,"bestStreak":1,)"
    R"("reached":["first"],"told":["first"]})";

// Some cases are not JSON or not an object, others are valid JSON that breaks a rule of the
// format. AStreakWithoutADay has a plausible number but no lastDay to count from, HugeCount
// exceeds 2147483647, the largest 32-bit integer, and TooLarge holds a string as long as the
// limit, so the text around it takes the file over. The last argument names the tests, and
// googletest accepts just letters, digits and underscores there, each name once.
INSTANTIATE_TEST_SUITE_P(
    Forms, DamagedMilestonesTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotJson", "{\"version\":1,"},
                      DamagedCase{"Binary", std::string("\x00\xff\xfe{", 4)},
                      DamagedCase{"AnArray", "[1,2,3]"}, DamagedCase{"NoVersion", R"({"finished":[]})"},
                      DamagedCase{"ALaterVersion", R"({"version":2})"},
                      DamagedCase{"FinishedNotAList", R"({"version":1,"finished":"a"})"},
                      DamagedCase{"AKeyNotAString", R"({"version":1,"finished":[1]})"},
                      DamagedCase{"NegativeCount", R"({"version":1,"finishedCount":-3})"},
                      DamagedCase{"HugeCount", R"({"version":1,"finishedCount":99999999999})"},
                      DamagedCase{"UnknownMilestone", R"({"version":1,"reached":["moon"]})"},
                      DamagedCase{"NotADate", R"({"version":1,"lastDay":"2027-02-30","streak":1})"},
                      DamagedCase{"AStreakWithoutADay", R"({"version":1,"streak":4})"},
                      DamagedCase{"CutShort", kGood.substr(0, kGood.size() / 2)},
                      DamagedCase{"TooLarge", R"({"version":1,"finished":[")" +
                                                  std::string(MilestoneBook::kMaxFileBytes, 'x') + R"("]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilestoneBookTest, AGoodFileReadsBackAsWritten) {
  Write(kGood);
  MilestoneBook book(File());
  ASSERT_EQ(book.Load(), MilestoneBook::LoadOutcome::Read);
  EXPECT_EQ(book.finishedCount(), 1);
  EXPECT_TRUE(book.HasFinished("a"));
  // The stored day is 24 December, so on the 25th the streak of 1 still stands.
  EXPECT_EQ(book.StreakOn(D("2027-12-25")), 1);
  EXPECT_TRUE(book.Reached("first"));
  EXPECT_TRUE(SetAside().empty());
}

// A folder under the file's name counts as Damaged, not Unreadable. It has to leave that name, or
// the write in RecordFinish could not put a file there.
TEST_F(MilestoneBookTest, AFolderInThePlaceOfTheFileIsSetAsideToo) {
  ASSERT_TRUE(Files::CreateDirectory(File()));
  MilestoneBook book(File());
  EXPECT_EQ(book.Load(), MilestoneBook::LoadOutcome::Damaged);
  book.RecordFinish("a", D("2027-12-24"));
  EXPECT_TRUE(Files::ReadAllText(File()));
}

}  // namespace
}  // namespace velmora::testing
