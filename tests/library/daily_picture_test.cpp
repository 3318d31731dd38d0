// The picture of the day: which pictures make the pool, the choice from the
// date alone over a table of dates, no repeat within the pool's length, and
// the same choice whatever order the catalogue lists its pictures in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/catalogue_content.h"
#include "library/daily_picture.h"
#include "library/image_data_holder.h"

namespace velmora {
namespace {

// Builds the pool of daily pictures from a catalogue and picks one for a date, first on a small
// made-up catalogue and then on the real one. BuildPool filters the pictures and fixes their
// order; For turns a date into a position in that order, so the same pool and date give the same
// picture without any stored state. The defaults here describe a picture that qualifies, so a test
// record differs only in the property it is meant to fail on.
ImageDataPtr Picture(const std::string& id, int cells = 32, int colours = 12, bool locked = false) {
  auto record = std::make_shared<ImageData>();
  record->ID = id;
  record->cells = cells;
  record->colours = colours;
  record->locked = locked;
  return record;
}

// Three subjects of four pictures each, and pictures that must stay out.
ImageDataHolder SmallCatalogue() {
  ImageDataHolder holder;
  std::vector<ImageDataCategory> categories{{"Popular", {"pop-only"}}, {"Animals", {}}, {"Food", {}}, {"Plants", {}}};
  for (int i = 0; i < 4; ++i)
    for (std::size_t c = 1; c < categories.size(); ++c) {
      // IDs start with the subject's name, so a test can recover the subject from an ID. Sizes
      // alternate between 32 and 48 cells, both of which qualify.
      const std::string id = categories[c].Name + "-" + std::to_string(i);
      holder.imageDatas.push_back(Picture(id, i % 2 ? 48 : 32));
      categories[c].imageIDs.push_back(id);
    }
  holder.imageDatas.push_back(Picture("pop-only"));
  // Each of these breaks one condition: 24 cells, 64 cells, locked, 4 colours, 29 colours. They
  // are listed under Animals, a subject that counts, so nothing but that condition can keep them
  // out.
  for (const auto& [id, cells, colours, locked] :
       std::vector<std::tuple<std::string, int, int, bool>>{{"tiny", 24, 12, false}, {"huge", 64, 12, false},
                                                             {"locked", 32, 12, true}, {"plain", 32, 4, false},
                                                             {"busy", 48, 29, false}}) {
    holder.imageDatas.push_back(Picture(id, cells, colours, locked));
    categories[1].imageIDs.push_back(id);
  }
  // The flag has qualifying defaults and is left out because of its category alone, as is
  // "pop-only".
  categories.push_back({"Flags", {"flag"}});
  holder.imageDatas.push_back(Picture("flag"));
  categories[2].imageIDs.push_back("Animals-0");  // in two subjects: taken once
  holder.categories = categories;
  return holder;
}

TEST(DailyPoolTest, ThePoolHoldsUnlockedMediumPicturesOfTheSubjectsEachOnce) {
  const ImageDataHolder catalogue = SmallCatalogue();
  const std::vector<std::string> pool = DailyPicture::BuildPool(catalogue);
  // The set drops duplicates, so equal sizes show that the pool had none, "Animals-0" included.
  std::set<std::string> ids(pool.begin(), pool.end());
  EXPECT_EQ(ids.size(), pool.size()) << "each once";
  std::set<std::string> expected;
  for (const char* subject : {"Animals", "Food", "Plants"})
    for (int i = 0; i < 4; ++i) expected.insert(std::string(subject) + "-" + std::to_string(i));
  EXPECT_EQ(ids, expected) << "not locked, too small, too large, too plain, too busy, a flag or only in Popular";
}

TEST(DailyPoolTest, SubjectsTakeTurnsSoNoTwoDaysInARowShareOne) {
  const std::vector<std::string> pool = DailyPicture::BuildPool(SmallCatalogue());
  ASSERT_EQ(pool.size(), 12u);
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const std::string a = pool[i].substr(0, pool[i].find('-'));
    // The index wraps, so entry 11 is compared with entry 0: the pool starts over after its last
    // day, and that step must change the subject too.
    const std::string b = pool[(i + 1) % pool.size()].substr(0, pool[(i + 1) % pool.size()].find('-'));
    EXPECT_NE(a, b) << "days " << i << " and " << i + 1;
  }
}

TEST(DailyPoolTest, TheCataloguesOrderDoesNotChangeThePool) {
  ImageDataHolder shuffled = SmallCatalogue();
  // A fixed seed repeats the same shuffle on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::shuffle(shuffled.imageDatas.begin(), shuffled.imageDatas.end(), random);
  for (ImageDataCategory& category : shuffled.categories)
    if (category.Name != "Food") std::shuffle(category.imageIDs.begin(), category.imageIDs.end(), random);
  // Animals and Plants change places, so the turn order of the subjects cannot come from their
  // position in the catalogue.
  std::swap(shuffled.categories[1], shuffled.categories[3]);
  EXPECT_EQ(DailyPicture::BuildPool(shuffled), DailyPicture::BuildPool(SmallCatalogue()));
}

TEST(DailyChoiceTest, ADayShowsThePoolEntryOfItsDaysSinceTheStartModuloThePoolsLength) {
  const std::vector<std::string> pool{"a", "b", "c", "d", "e", "f", "g"};
  const std::vector<std::pair<const char*, const char*>> table{
      {"2025-01-01", "a"}, {"2025-01-02", "b"}, {"2025-01-07", "g"}, {"2025-01-08", "a"},
      {"2024-12-31", "g"}, {"2024-12-25", "a"},  // before the start, counting back
      {"2028-02-29", "g"},                       // 1154 days on, a leap day
      {"2027-12-31", "c"}, {"2028-01-01", "d"},  // over the turn of a year: 1094 and 1095 days on
  };
  for (const auto& [date, id] : table) {
    const LocalDate day = *LocalDate::Parse(date);
    const int64_t n = day.DayNumber() - DailyPicture::kEpoch.DayNumber();
    // In C++ the remainder of a negative number is negative or zero, so 7 is added before the
    // second remainder. The day before the start has n = -1, which gives -1, then 6, and so "g";
    // seven days before gives 0 and "a". For 2028-02-29, 1154 leaves 6 after 164 full rounds,
    // again "g".
    const std::string expected = pool[static_cast<std::size_t>(((n % 7) + 7) % 7)];
    // Checks the table against the formula first, so a wrong row is told apart from a wrong choice
    // by For.
    EXPECT_EQ(expected, id) << date;
    EXPECT_EQ(DailyPicture::For(pool, day), id) << date;
  }
  EXPECT_EQ(DailyPicture::For({}, DailyPicture::kEpoch), "") << "no pool, no picture";
}

TEST(DailyChoiceTest, TheRealCataloguesPoolShowsNoPictureTwiceInAYearAndTheSameOnTheSameDay) {
  // Reads the catalogue from the application's own folder, so this case depends on that asset
  // being present and large enough.
  const auto catalogue = MakeCatalogue(OpenCatalogueOrLog(CatalogueFolder()));
  const std::vector<std::string> pool = DailyPicture::BuildPool(*catalogue);
  ASSERT_GE(pool.size(), 365u) << "a year without repeats";
  // Built again (another device, another run): the same days, the same pictures.
  const std::vector<std::string> again = DailyPicture::BuildPool(*MakeCatalogue(OpenCatalogueOrLog(CatalogueFolder())));
  // A run of 365 days cannot repeat while the pool has at least 365 entries in turn. The second
  // start carries the run over a leap day and a new year, and the third crosses into a new year on
  // its second day.
  for (const char* start : {"2027-01-01", "2028-02-01", "2026-12-31"}) {
    std::set<std::string> seen;
    LocalDate day = *LocalDate::Parse(start);
    for (int i = 0; i < 365; ++i, day = day.AddDays(1)) {
      const std::string id = DailyPicture::For(pool, day);
      ASSERT_FALSE(id.empty());
      // insert reports false when the ID was already seen in this run; the set is new for each
      // start date.
      EXPECT_TRUE(seen.insert(id).second) << id << " again on " << day.ToString();
      EXPECT_EQ(DailyPicture::For(again, day), id);
      // The pool holds IDs only, so the record is looked up again to check the picture's
      // properties against the limits.
      const ImageDataPtr record = catalogue->GetImageData(id);
      ASSERT_TRUE(record);
      EXPECT_FALSE(record->locked);
      EXPECT_GE(record->cells, DailyPicture::kMinCells);
      EXPECT_LE(record->cells, DailyPicture::kMaxCells);
    }
  }
}

}  // namespace
}  // namespace velmora
