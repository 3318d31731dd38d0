// Finding catalogue pictures by what the player types.
#include "library/catalogue_search.h"

#include <gtest/gtest.h>

#include "library/image_data_holder.h"

namespace velmora {
namespace {

class CatalogueSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Add("emoji-1", "Fox", "Easy");
    Add("emoji-2", "Cat face", "Medium");
    Add("clip-3", "Sleeping cat", "Hard");
    Add("emoji-4", "Seal", "Easy");
    Add("clip-5", "Toffee apples", "");
    Add("emoji-6", "Japanese application button", "Easy");
    holder.categories = {{"Popular", {"emoji-1", "clip-3"}},
                         {"Animals", {"emoji-1", "emoji-2", "clip-3"}},
                         {"Sea life & reptiles", {"emoji-4"}},
                         {"Fruit & veg", {"clip-5"}}};
  }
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

TEST_F(CatalogueSearchTest, TheDifficultyFilterKeepsOnlyPicturesOfThatDifficulty) {
  const CatalogueSearch search(holder);
  EXPECT_EQ(search.Find("", Difficulty::Easy), (std::vector<std::string>{"emoji-1", "emoji-4", "emoji-6"}));
  EXPECT_EQ(search.Find("cat", Difficulty::Hard), (std::vector<std::string>{"clip-3"}));
  EXPECT_EQ(search.Find("apple", Difficulty::Medium), std::vector<std::string>{}) << "no difficulty known: never filtered in";
}

}  // namespace
}  // namespace velmora
