// The seasonal collections: Easter by the Gregorian computus, each
// collection's period over dates around its edges (leap years, the turn of
// the year), which pictures a collection takes, and that every collection
// has enough pictures in the real catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/catalogue_content.h"
#include "library/image_data_holder.h"
#include "library/seasons.h"

namespace velmora {
namespace {

// For date literals that parse: the result is dereferenced without a check.
LocalDate D(const char* text) { return *LocalDate::Parse(text); }

// Finds a collection by its exact name. An unknown name fails the test but still returns the first
// entry, so the caller has a valid reference to go on with; this relies on the list not being
// empty.
const SeasonalCollection& Named(const std::string& name) {
  for (const SeasonalCollection& c : SeasonalCollections())
    if (c.name == name) return c;
  ADD_FAILURE() << "no collection " << name;
  return SeasonalCollections().front();
}

TEST(EasterTest, TheComputusGivesWesternEasterSunday) {
  // Dates as the churches' tables give them, the earliest and latest possible among them.
  const std::vector<std::pair<int, const char*>> table{
      {1818, "1818-03-22"}, {2000, "2000-04-23"}, {2024, "2024-03-31"}, {2025, "2025-04-20"},
      {2026, "2026-04-05"}, {2027, "2027-03-28"}, {2028, "2028-04-16"}, {2029, "2029-04-01"},
      {2030, "2030-04-21"}, {2038, "2038-04-25"}, {2100, "2100-03-28"}, {2285, "2285-03-22"}};
  for (const auto& [year, sunday] : table) {
    EXPECT_EQ(EasterSunday(year), D(sunday)) << year;
    // Weekday 0 is Sunday. Checking it as well guards the table itself against a mistyped date.
    EXPECT_EQ(EasterSunday(year).Weekday(), 0) << year;
  }
}

struct PeriodCase {
  const char* collection;
  const char* date;
  bool shown;
};

// One test per table row, so a wrong edge is reported with its own collection and date.
class CollectionPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(CollectionPeriodTest, ACollectionIsShownExactlyInItsPeriod) {
  const PeriodCase& c = GetParam();
  EXPECT_EQ(InPeriod(Named(c.collection).period, D(c.date)), c.shown) << c.collection << " on " << c.date;
  // The same answer must come from the list of collections for that day, so the period check and
  // the list cannot drift apart. Other collections may be on it too: 2027-12-27 falls in New Year,
  // Winter and Hanukkah.
  const auto on = CollectionsOn(D(c.date));
  const bool listed = std::any_of(on.begin(), on.end(), [&](const SeasonalCollection* s) { return s->name == c.collection; });
  EXPECT_EQ(listed, c.shown);
}

// Rows mostly come in pairs on either side of an edge, the last day out and the first day in, or
// the reverse. Winter and New Year run over the turn of the year, so they need dates in both
// years; Winter also needs its end in a leap and a common year. For the dated festivals the edges
// are offsets: Lunar New Year on 2028-01-26 starts 7 days earlier, on 01-19, and ends 15 days
// later, on 02-10.
INSTANTIATE_TEST_SUITE_P(
    Dates, CollectionPeriodTest,
    ::testing::Values(
        PeriodCase{"Christmas", "2027-11-30", false}, PeriodCase{"Christmas", "2027-12-01", true},
        PeriodCase{"Christmas", "2027-12-26", true}, PeriodCase{"Christmas", "2027-12-27", false},
        PeriodCase{"New Year", "2027-12-26", false}, PeriodCase{"New Year", "2027-12-27", true},
        PeriodCase{"New Year", "2027-12-31", true}, PeriodCase{"New Year", "2028-01-01", true},
        PeriodCase{"New Year", "2028-01-07", true}, PeriodCase{"New Year", "2028-01-08", false},
        PeriodCase{"Winter", "2027-12-01", true}, PeriodCase{"Winter", "2028-01-15", true},
        PeriodCase{"Winter", "2028-02-29", true}, PeriodCase{"Winter", "2028-03-01", false},
        PeriodCase{"Winter", "2027-02-28", true}, PeriodCase{"Winter", "2027-03-01", false},
        PeriodCase{"Winter", "2027-11-30", false},
        PeriodCase{"Spring", "2028-02-29", false}, PeriodCase{"Spring", "2028-03-01", true},
        PeriodCase{"Spring", "2028-05-31", true}, PeriodCase{"Spring", "2028-06-01", false},
        PeriodCase{"Summer", "2028-06-01", true}, PeriodCase{"Summer", "2028-08-31", true},
        PeriodCase{"Summer", "2028-09-01", false}, PeriodCase{"Autumn", "2028-09-01", true},
        PeriodCase{"Autumn", "2028-11-30", true}, PeriodCase{"Autumn", "2028-12-01", false},
        PeriodCase{"Valentine's", "2028-01-31", false}, PeriodCase{"Valentine's", "2028-02-01", true},
        PeriodCase{"Valentine's", "2028-02-14", true}, PeriodCase{"Valentine's", "2028-02-15", false},
        PeriodCase{"Halloween", "2027-10-14", false}, PeriodCase{"Halloween", "2027-10-15", true},
        PeriodCase{"Halloween", "2027-10-31", true}, PeriodCase{"Halloween", "2027-11-01", false},
        // Easter 2027-03-28: from two weeks before to Easter Monday.
        PeriodCase{"Easter", "2027-03-13", false}, PeriodCase{"Easter", "2027-03-14", true},
        PeriodCase{"Easter", "2027-03-29", true}, PeriodCase{"Easter", "2027-03-30", false},
        // Easter 2038-04-25, as late as it comes.
        PeriodCase{"Easter", "2038-04-26", true}, PeriodCase{"Easter", "2038-04-27", false},
        // Lunar New Year 2028-01-26: a week before, through the Lantern Festival.
        PeriodCase{"Lunar New Year", "2028-01-18", false}, PeriodCase{"Lunar New Year", "2028-01-19", true},
        PeriodCase{"Lunar New Year", "2028-02-10", true}, PeriodCase{"Lunar New Year", "2028-02-11", false},
        PeriodCase{"Lunar New Year", "2034-02-19", true}, PeriodCase{"Lunar New Year", "2034-01-25", false},
        // Hanukkah 2027: first candle on the evening of 12-24, the eighth night 12-31.
        PeriodCase{"Hanukkah", "2027-12-20", false}, PeriodCase{"Hanukkah", "2027-12-21", true},
        PeriodCase{"Hanukkah", "2028-01-01", true}, PeriodCase{"Hanukkah", "2028-01-02", false},
        PeriodCase{"Hanukkah", "2032-11-27", true},
        // Diwali 2028-10-17: Dhanteras two days before, shown from four days before.
        PeriodCase{"Diwali", "2028-10-12", false}, PeriodCase{"Diwali", "2028-10-13", true},
        PeriodCase{"Diwali", "2028-10-19", true}, PeriodCase{"Diwali", "2028-10-20", false},
        PeriodCase{"Diwali", "2031-11-14", true}));

// These festivals are looked up in a list of dates, not computed, so a year without an entry would
// pass without the collection. The range includes both 2027 and 2036, and the set makes order and
// repeats in the list irrelevant.
TEST(CollectionPeriodTest, TheDatedFestivalsHaveADateInEachOfTheNextTenYears) {
  for (const char* name : {"Lunar New Year", "Hanukkah", "Diwali"}) {
    std::set<int> years;
    for (const LocalDate& date : Named(name).period.dates) years.insert(date.year);
    for (int year = 2027; year <= 2036; ++year) EXPECT_TRUE(years.count(year)) << name << " " << year;
  }
}

// Counting to exactly one catches both a gap and an overlap between neighbouring seasons. The loop
// ends when AddDays carries the day into 2029, so it covers 366 days, 02-29 among them.
TEST(CollectionPeriodTest, EveryDayOfALeapYearShowsExactlyOneSeason) {
  for (LocalDate day = D("2028-01-01"); day.year == 2028; day = day.AddDays(1)) {
    int seasons = 0;
    for (const char* season : {"Winter", "Spring", "Summer", "Autumn"})
      if (InPeriod(Named(season).period, day)) ++seasons;
    EXPECT_EQ(seasons, 1) << day.ToString();
  }
}

// The part after the last code point may be a grid size, which is ignored, but further code points
// may not be. So a trailing -32 still matches, while the same sequence with -200d-1f9b0 added does
// not.
TEST(CollectionContentTest, AnEmojiIdMatchesByItsCodePointsWithOrWithoutItsGridSize) {
  const SeasonalCollection& christmas = Named("Christmas");
  EXPECT_TRUE(CollectionHolds(christmas, "emoji-1f384-32"));
  EXPECT_TRUE(CollectionHolds(christmas, "emoji-1f384"));
  EXPECT_TRUE(CollectionHolds(christmas, "emoji-1f9d1-200d-1f384-48")) << "a sequence";
  EXPECT_FALSE(CollectionHolds(christmas, "emoji-1f9d1-200d-1f384-200d-1f9b0")) << "a longer sequence is another";
  // Code points are compared whole: 1f3840 merely begins with 1f384, so a prefix comparison would
  // wrongly take it.
  EXPECT_FALSE(CollectionHolds(christmas, "emoji-1f3840-32"));
  EXPECT_FALSE(CollectionHolds(christmas, "emoji-1f98a-32"));
  EXPECT_TRUE(CollectionHolds(christmas, "clipart-christmas-tree")) << "a keyword as a word";
  EXPECT_TRUE(CollectionHolds(christmas, "clipart-santa"));
  EXPECT_FALSE(CollectionHolds(christmas, "clipart-santander-bridge")) << "not inside a word";
  EXPECT_TRUE(CollectionHolds(Named("Halloween"), "clipart-carved-jack-o-lantern"));
}

TEST(CollectionContentTest, EveryCollectionHasAtLeastTwelvePicturesOfTheRealCatalogue) {
  const auto catalogue = MakeCatalogue(OpenCatalogueOrLog(CatalogueFolder()));
  // Stops here if the real catalogue did not load in full, since the minimums below would mean
  // nothing on a handful of pictures.
  ASSERT_GT(catalogue->imageDatas.size(), 1000u);
  // Fills the catalogue's collections from the pictures it holds, so it has to run before the
  // checks below.
  AddSeasonalCollections(*catalogue);
  ASSERT_EQ(catalogue->collections.size(), SeasonalCollections().size());
  for (const ImageDataCategory& collection : catalogue->collections) {
    EXPECT_GE(collection.imageIDs.size(), 12u) << collection.Name;
    // Each ID must lead to a picture in the catalogue, or the twelve counted above could include
    // entries with nothing to show.
    for (const std::string& id : collection.imageIDs) EXPECT_TRUE(catalogue->GetImageData(id)) << id;
    // Compares addresses, so the lookup must return this very entry. Two collections sharing a
    // name would fail for one of them.
    EXPECT_EQ(catalogue->GetCollection(collection.Name), &collection);
  }
}

}  // namespace
}  // namespace velmora
