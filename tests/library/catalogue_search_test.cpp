// Finding catalogue pictures by what the player types.
#include "library/catalogue_search.h"

#include <gtest/gtest.h>

#include "library/image_data_holder.h"
#include "platform/core/i18n/translation.h"
#include "support/mo_bytes.h"

namespace velmora {
namespace {

// Searches a catalogue of a few named pictures by typed words, in English and with German
// translations, and narrows the results by difficulty. A CatalogueSearch is built from the holder
// once its pictures, categories and language are in place, and Find then returns picture IDs in
// order. FoldCase, also tested alone, lowers letters beyond ASCII. The language is global state,
// so it is put back to English after each case.
class CatalogueSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Add("emoji-1", "Fox", "Easy");
    Add("emoji-2", "Cat face", "Medium");
    Add("clip-3", "Sleeping cat", "Hard");
    Add("emoji-4", "Seal", "Easy");
    Add("clip-5", "Toffee apples", "");
    Add("emoji-6", "Japanese application button", "Easy");
    // "emoji-6" belongs to no category, so only its name can find it. "clip-5" has no difficulty,
    // which matters to the filter.
    holder.categories = {{"Popular", {"emoji-1", "clip-3"}},
                         {"Animals", {"emoji-1", "emoji-2", "clip-3"}},
                         {"Sea life & reptiles", {"emoji-4"}},
                         {"Fruit & veg", {"clip-5"}}};
  }
  void TearDown() override { Translation::UseCatalog("en", nullptr); }
  void Add(const char* id, const char* name, const char* difficulty) {
    auto record = std::make_shared<ImageData>();
    record->ID = id;
    record->name = name;
    record->difficulty = difficulty;
    holder.imageDatas.push_back(record);
  }
  ImageDataHolder holder;
};

TEST_F(CatalogueSearchTest, MatchesNamesAndCategoriesIgnoringCaseWithNamesThatBeginWithTheQueryFirst) {
  const CatalogueSearch search(holder);
  struct Case {
    const char* query;
    std::vector<std::string> ids;
  };
  // Each word of a query has to match, in the name or in a category: "cat animals" leaves out the
  // fox, which is an animal but no cat. A word matches from its start, so "apple" finds "apples".
  // Spaces around the query are ignored, and an empty query returns the whole catalogue in its own
  // order.
  const Case cases[] = {
      {"cat", {"emoji-2", "clip-3"}},
      {"CAT", {"emoji-2", "clip-3"}},
      {"sleeping", {"clip-3"}},
      {"sea", {"emoji-4"}} /* "Seal", and the category "Sea life" */,
      {"animals", {"emoji-1", "emoji-2", "clip-3"}},
      {"cat animals", {"emoji-2", "clip-3"}},
      {"apple", {"clip-5"}},
      {"popular", {}} /* the hand-picked list is no subject */,
      {"zebra", {}},
      {"  fox  ", {"emoji-1"}},
      {"", {"emoji-1", "emoji-2", "clip-3", "emoji-4", "clip-5", "emoji-6"}},
      {"app", {"clip-5", "emoji-6"}} /* words that begin so, in catalogue order */,
      {"ox", {}} /* not inside a word */,
  };
  for (const Case& c : cases) EXPECT_EQ(search.Find(c.query), c.ids) << "'" << c.query << "'";
}

TEST_F(CatalogueSearchTest, NamesMatchInThePlayersLanguageAndInEnglish) {
  // The first catalogue translates category names, keyed by the English text; the second
  // translates picture names, keyed by picture ID. "clip-3" is left without a German name on
  // purpose of neither list, so it answers to English alone.
  Translation::UseCatalog("de", CatalogOf({{"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"}, {"Animals", "Tiere"},
                                           {"Sea life & reptiles", "Meerestiere & Reptilien"}}),
                          CatalogOf({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"emoji-1", "Fuchs"},
                                     {"emoji-2", "Katzengesicht"}, {"emoji-4", "\xC3\x96" "lrobbe"} /* Ölrobbe */}));
  // The owl is added before the search is built, in a second category also called "Animals", so a
  // query for that name has to gather pictures from both.
  Add("clip-7", "Owl", "Easy");
  holder.categories.push_back({"Animals", {"clip-7"}});
  const CatalogueSearch search(holder);
  struct Case {
    const char* query;
    std::vector<std::string> ids;
  };
  // "katze" matches the start of "Katzengesicht", while "cat" still reaches the same picture
  // through its English name. Categories work both ways too: "tiere" and "animals" give the same
  // four pictures.
  const Case cases[] = {
      {"fuchs", {"emoji-1"}},
      {"fox", {"emoji-1"}} /* the English name still finds it */,
      {"katze", {"emoji-2"}},
      {"cat", {"emoji-2", "clip-3"}},
      {"tiere", {"emoji-1", "emoji-2", "clip-3", "clip-7"}} /* "Meerestiere" holds no word "tiere" */,
      {"animals", {"emoji-1", "emoji-2", "clip-3", "clip-7"}},
      {"meerestiere", {"emoji-4"}},
      {"\xC3\xB6" "lrobbe", {"emoji-4"}} /* "ölrobbe" finds "Ölrobbe": capitals beyond ASCII fold too */,
      {"\xC3\x96" "LROBBE", {"emoji-4"}},
      {"owl", {"clip-7"}} /* a picture without a German name keeps its English one */,
  };
  for (const Case& c : cases) EXPECT_EQ(search.Find(c.query), c.ids) << "'" << c.query << "'";
}

TEST(FoldCaseTest, LowersTheLettersOfEveryShippedAlphabet) {
  EXPECT_EQ(FoldCase("Fox"), "fox");
  EXPECT_EQ(FoldCase("\xC3\x89L\xC3\x89" "PHANT"), "\xC3\xA9l\xC3\xA9" "phant");                // ÉLÉPHANT
  // The literals are split because a hex escape takes in every hex digit that follows: without the
  // break, the "D" would be read as part of the escape before it.
  EXPECT_EQ(FoldCase("\xC5\x81\xC3\x93" "D\xC5\xB9"), "\xC5\x82\xC3\xB3" "d\xC5\xBA");      // ŁÓDŹ
  EXPECT_EQ(FoldCase("\xD0\x81\xD0\x96\xD0\x98\xD0\x9A"), "\xD1\x91\xD0\xB6\xD0\xB8\xD0\xBA");  // ЁЖИК
  EXPECT_EQ(FoldCase("3D \xE2\x9C\xA8"), "3d \xE2\x9C\xA8") << "digits and symbols stay";
}

TEST_F(CatalogueSearchTest, TheDifficultyFilterKeepsOnlyPicturesOfThatDifficulty) {
  const CatalogueSearch search(holder);
  // An empty query leaves the filter to choose alone, and the results stay in catalogue order.
  EXPECT_EQ(search.Find("", Difficulty::Easy), (std::vector<std::string>{"emoji-1", "emoji-4", "emoji-6"}));
  // The query also matches "Cat face", but that one is Medium, so the two conditions have to hold
  // together.
  EXPECT_EQ(search.Find("cat", Difficulty::Hard), (std::vector<std::string>{"clip-3"}));
  EXPECT_EQ(search.Find("apple", Difficulty::Medium), std::vector<std::string>{}) << "no difficulty known: never filtered in";
}

}  // namespace
}  // namespace velmora
