/*
 * Checks the catalogue's lookups, its unlock-everything call and the shuffle of the category named
 * "New", on holders filled by hand without a scene. The shuffle draws on the shared Random, so the
 * tests that reorder "New" seed it before each call. Short lists have one possible result, which
 * is compared exactly; for a longer list only properties that hold for every seed are checked.
 */
#include "library/image_data_holder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/random.h"

namespace velmora {
namespace {

ImageDataPtr Record(const std::string& id) {
  auto record = std::make_shared<ImageData>();
  record->ID = id;
  return record;
}

TEST(ImageDataHolderTest, LookUpsFindTheFirstExactMatch) {
  ImageDataHolder holder;
  ImageDataPtr first = Record("rose");
  // Two records carry the ID "rose", so the result is compared by pointer: the ID alone could not
  // tell the earlier record from the later one.
  holder.imageDatas = {Record("tulip"), first, Record("rose")};
  holder.categories = {{"New", {"a"}}, {"Flowers", {}}, {"New", {"b"}}};
  EXPECT_EQ(holder.GetImageData("rose"), first);
  EXPECT_EQ(holder.GetImageData("Rose"), nullptr);
  EXPECT_EQ(holder.GetImageData(""), nullptr);
  ASSERT_NE(holder.GetCategory("New"), nullptr);
  EXPECT_EQ(holder.GetCategory("New")->imageIDs, std::vector<std::string>{"a"});
  EXPECT_EQ(holder.GetCategory("new"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(holder.GetCategory("Animals"), nullptr);
}

TEST(ImageDataHolderTest, UnlockAllClearsEveryLock) {
  ImageDataHolder holder;
  holder.imageDatas = {Record("a"), Record("b")};
  holder.imageDatas[0]->locked = true;
  holder.imageDatas[1]->locked = true;
  holder.UnlockAll();
  EXPECT_FALSE(holder.imageDatas[0]->locked);
  EXPECT_FALSE(holder.imageDatas[1]->locked);
}

struct ShuffleCase {
  std::vector<std::string> before;
  std::vector<std::string> after;  // the same for every seed
};

class ShuffleFixedTest : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(ShuffleFixedTest, GivesTheOnlyPossibleOrder) {
  for (uint64_t seed : {1u, 2u, 99u}) {
    Random::Seed(seed);
    ImageDataHolder holder;
    holder.categories = {{"Animals", {"x", "y"}}, {"New", GetParam().before}};
    holder.Shuffle();
    EXPECT_EQ(holder.categories[1].imageIDs, GetParam().after) << "seed " << seed;
    EXPECT_EQ(holder.categories[0].imageIDs, (std::vector<std::string>{"x", "y"})) << "other categories stay";
  }
}

// With {"a", "b"}, "a" is placed first and "b" can only go in at index 0, in front of it, so every
// seed gives {"b", "a"}. Lists of no or one entry have nothing to reorder.
INSTANTIATE_TEST_SUITE_P(SmallLists, ShuffleFixedTest,
                         ::testing::Values(ShuffleCase{{}, {}}, ShuffleCase{{"a"}, {"a"}},
                                           ShuffleCase{{"a", "b"}, {"b", "a"}}));

TEST(ImageDataHolderTest, ShuffleKeepsEveryIdOnceAndNeverEndsWithTheFirstOfSeveral) {
  std::vector<std::string> ids;
  for (int i = 0; i < 12; ++i) ids.push_back("p" + std::to_string(i));
  bool orderChanged = false;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random::Seed(seed);
    ImageDataHolder holder;
    holder.categories = {{"New", ids}};
    holder.Shuffle();
    std::vector<std::string> shuffled = holder.categories[0].imageIDs;
    // The first ID goes in at 0 and every later one lands before the last
    // placed end, so the first ID always ends the list.
    EXPECT_EQ(shuffled.back(), "p0");
    orderChanged |= shuffled != ids;
    // Sorting both copies removes the effect of the order, so equality means that no ID was lost,
    // added or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);
  }
  EXPECT_TRUE(orderChanged);
}

TEST(ImageDataHolderTest, ShuffleWithoutANewCategoryChangesNothing) {
  ImageDataHolder holder;
  // The lower-case name does not match "New", so this category must be left in its order.
  holder.categories = {{"new", {"a", "b", "c"}}};
  holder.Shuffle();
  EXPECT_EQ(holder.categories[0].imageIDs, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace velmora
