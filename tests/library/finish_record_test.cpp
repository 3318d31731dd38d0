// What a finished picture counts in the milestone book: one picture counts
// once, however many finished copies finish-now writes and from wherever
// it is opened; a picture with nothing painted counts for nothing; and a
// catalogue picture finished from My works still counts for its category.
#include "library/finish_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/image_data_holder.h"
#include "storage/milestones.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

LocalDate D(const char* text) { return *LocalDate::Parse(text); }

RasterPtr Picture(float shade, PixelFormat format = PixelFormat::RGBA32) {
  RasterPtr picture = Raster::Create(4, 3, format);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) picture->SetPixel(x, y, Color(shade, 0.25f * static_cast<float>(x), 0.5f, 1.0f));
  return picture;
}

class FinishRecordTest : public ::testing::Test {
 protected:
  MilestoneBook Book() {
    MilestoneBook book(dir_.path() / "milestones.json");
    EXPECT_NE(book.Load(), MilestoneBook::LoadOutcome::Unreadable);
    return book;
  }
  FinishedWork Work(const std::string& id, const std::string& path, const Raster& picture, bool painted = true) {
    FinishedWork work;
    work.catalogueId = id;
    work.savePath = path;
    work.savedFolder = kSaved;
    work.picture = &picture;
    work.anythingPainted = painted;
    return work;
  }
  static constexpr const char* kSaved = "/data/Saved";
  TempDir dir_;
};

TEST_F(FinishRecordTest, APictureFinishedNowAgainAndAgainCountsOnceAndKeepsTheStreak) {
  MilestoneBook book = Book();
  const RasterPtr star = Picture(0.75f);
  // Opened from the library, then three times from My works, each
  // finish-now writing a new finished copy.
  const std::vector<FinishedWork> finishes{
      Work("emoji-2b50-32", "/data/Completed/0b6e5a2c-1111-4aaa-8bbb-000000000001.jpg", *star),
      Work("", "/data/Completed/0b6e5a2c-1111-4aaa-8bbb-000000000002.jpg", *star),
      Work("", "/data/Completed/0b6e5a2c-1111-4aaa-8bbb-000000000003.jpg", *star),
      Work("", "/data/Saved/emoji-2b50-32.jpg", *star),
  };
  EXPECT_EQ(RecordFinishedWork(book, finishes[0], D("2027-06-15"), nullptr), std::vector<std::string>{"first"});
  LocalDate day = D("2027-06-16");
  for (std::size_t i = 1; i < finishes.size(); ++i, day = day.AddDays(1))
    EXPECT_TRUE(RecordFinishedWork(book, finishes[i], day, nullptr).empty()) << i;
  EXPECT_EQ(book.finishedCount(), 1);
  EXPECT_EQ(book.StreakOn(D("2027-06-18")), 0) << "finishing the same picture again is no new day of the streak";
  EXPECT_EQ(Book().finishedCount(), 1) << "as the file keeps it";

  // Another picture counts.
  const RasterPtr moon = Picture(0.25f);
  RecordFinishedWork(book, Work("", "/data/Imported/0b6e5a2c-2222-4aaa-8bbb-000000000001.jpg", *moon), D("2027-06-20"),
                     nullptr);
  EXPECT_EQ(book.finishedCount(), 2);
  EXPECT_EQ(book.StreakOn(D("2027-06-20")), 1);
}

TEST_F(FinishRecordTest, AFinishedCopyOfAnEarlierVersionsBookIsKnownByItsFileName) {
  MilestoneBook book = Book();
  book.RecordFinish("0b6e5a2c-1111-4aaa-8bbb-000000000009.jpg", D("2027-06-14"));  // as the book named copies before
  const RasterPtr star = Picture(0.75f);
  EXPECT_TRUE(RecordFinishedWork(book, Work("", "/data/Completed/0b6e5a2c-1111-4aaa-8bbb-000000000009.jpg", *star),
                                 D("2027-06-15"), nullptr)
                  .empty());
  EXPECT_EQ(book.finishedCount(), 1);
  // Its picture's key is now kept too: a further copy of it is known.
  RecordFinishedWork(book, Work("", "/data/Completed/0b6e5a2c-1111-4aaa-8bbb-00000000000a.jpg", *star),
                     D("2027-06-16"), nullptr);
  EXPECT_EQ(book.finishedCount(), 1);
}

TEST_F(FinishRecordTest, NothingPaintedIsNoFinishedPicture) {
  MilestoneBook book = Book();
  const RasterPtr star = Picture(0.75f);
  EXPECT_TRUE(RecordFinishedWork(book, Work("emoji-2b50-32", "/data/Completed/a.jpg", *star, false), D("2027-06-15"),
                                 nullptr)
                  .empty());
  EXPECT_EQ(book.finishedCount(), 0);
  EXPECT_EQ(book.StreakOn(D("2027-06-15")), 0);
  EXPECT_FALSE(book.HasFinished("emoji-2b50-32")) << "its tile gets no done mark";
  EXPECT_FALSE(Book().Reached("first"));
  // Painted later, it counts.
  EXPECT_EQ(RecordFinishedWork(book, Work("emoji-2b50-32", "/data/Completed/b.jpg", *star), D("2027-06-15"), nullptr),
            std::vector<std::string>{"first"});
}

TEST_F(FinishRecordTest, APicturesKeyFollowsItsPixelsNotTheirLayout) {
  const RasterPtr rgba = Picture(0.75f);
  const RasterPtr argb = Picture(0.75f, PixelFormat::ARGB32);
  const RasterPtr other = Picture(0.5f);
  EXPECT_EQ(PictureKey(*rgba), PictureKey(*argb));
  EXPECT_NE(PictureKey(*rgba), PictureKey(*other));
  EXPECT_NE(PictureKey(*rgba), PictureKey(*Raster::Create(3, 4))) << "the size counts";
  EXPECT_EQ(PictureKey(*rgba).rfind("picture:", 0), 0u);
  EXPECT_EQ(PictureKey(*rgba).size(), 8u + 16u);
}

TEST_F(FinishRecordTest, ACataloguePictureFinishedFromMyWorksCountsForItsCategory) {
  MilestoneBook book = Book();
  ImageDataHolder catalogue;
  catalogue.categories.push_back({"Space", {"emoji-1f319-32", "emoji-2b50-32"}});
  const RasterPtr moon = Picture(0.25f);
  const RasterPtr star = Picture(0.75f);
  RecordFinishedWork(book, Work("emoji-1f319-32", "/data/Saved/emoji-1f319-32.jpg", *moon), D("2027-06-15"), &catalogue);
  EXPECT_FALSE(book.Reached("category"));
  // The star, finished from its progress file in My works (no ID handed over).
  const std::vector<std::string> reached =
      RecordFinishedWork(book, Work("", "/data/Saved/emoji-2b50-32.jpg", *star), D("2027-06-15"), &catalogue);
  EXPECT_NE(std::find(reached.begin(), reached.end(), "category"), reached.end());
  EXPECT_TRUE(book.HasFinished("emoji-2b50-32"));
  EXPECT_EQ(book.wholeCategory(), "Space");
}

}  // namespace
}  // namespace velmora::testing
