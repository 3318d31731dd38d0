// Reading Unicode's emoji-test.txt and planning the catalogue's categories
// and locks from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/files.h"
#include "tools/catalogue_builder/catalogue_plan.h"
#include "tools/catalogue_builder/emoji_list.h"

namespace velmora::tools {
namespace {

constexpr const char* kEmojiList = "/usr/share/unicode/emoji/emoji-test.txt";

TEST(EmojiListTest, KeepsFullyQualifiedEmojiWithoutToneOrHairVariants) {
  // Five of the nine data lines are kept. Dropped are the unqualified 263A, the hand with a skin
  // tone, the man with red hair and the component. The last line still belongs to the Flags group,
  // since a group header holds until the next one.
  const std::string text =
      "# group: Smileys & Emotion\n"
      "# subgroup: face-smiling\n"
      "1F600                                  ; fully-qualified     # \xF0\x9F\x98\x80 E1.0 grinning face\n"
      "263A FE0F                              ; fully-qualified     # x E0.6 smiling face\n"
      "263A                                   ; unqualified         # x E0.6 smiling face\n"
      "# group: People & Body\n"
      "# subgroup: hand-fingers-open\n"
      "1F44B                                  ; fully-qualified     # x E0.6 waving hand\n"
      "1F44B 1F3FB                            ; fully-qualified     # x E1.0 waving hand: light skin tone\n"
      "1F468 200D 1F9B0                       ; fully-qualified     # x E11.0 man: red hair\n"
      "# group: Component\n"
      "# subgroup: skin-tone\n"
      "1F3FB                                  ; component           # x E1.0 light skin tone\n"
      "# group: Flags\n"
      "# subgroup: country-flag\n"
      "1F1EB 1F1F7                            ; fully-qualified     # x E2.0 flag: France\n"
      "1FAE8                                  ; fully-qualified     # x E15.0 shaking face\n";
  const std::vector<EmojiEntry> entries = ParseEmojiTest(text);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].codePoints, std::vector<char32_t>{0x1F600});
  EXPECT_EQ(entries[0].group, "Smileys & Emotion");
  EXPECT_EQ(entries[0].subgroup, "face-smiling");
  EXPECT_EQ(entries[0].name, "grinning face");
  // Versions are whole tenths, so they compare as integers: E1.0 becomes 10 and E15.0 becomes 150.
  EXPECT_EQ(entries[0].versionTenths, 10);
  EXPECT_EQ(entries[1].codePoints, (std::vector<char32_t>{0x263A, 0xFE0F}));
  EXPECT_EQ(entries[2].name, "waving hand");
  EXPECT_EQ(entries[3].name, "flag: France");
  EXPECT_EQ(entries[3].subgroup, "country-flag");
  EXPECT_EQ(entries[4].versionTenths, 150);
  EXPECT_EQ(ToUtf8(entries[0].codePoints), "\xF0\x9F\x98\x80");
}

// The plan over the whole real list, each emoji as if converted at 24 cells.
class CataloguePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test runs on
    // an empty list.
    const std::optional<std::string> text = Files::ReadAllText(kEmojiList);
    ASSERT_TRUE(text) << "install Debian's unicode-data";
    emoji = ParseEmojiTest(*text);
    for (const EmojiEntry& e : emoji) {
      PlannedPicture p;
      // The plan keeps a pointer into the fixture's emoji vector, so that vector must be filled
      // before this loop and not resized afterwards.
      p.emoji = &e;
      p.entry.id = PictureId(e.codePoints);
      p.entry.added = e.versionTenths;
      pictures.push_back(p);
    }
    // An empty string means success. The call fills categories and also sets the locked flags
    // inside pictures, which Locked reads later.
    ASSERT_EQ(PlanCategories(pictures, categories), "");
  }
  // The result points into categories, or is null when no category has that name.
  const CatalogueCategoryEntry* Find(const std::string& name) const {
    for (const auto& c : categories)
      if (c.name == name) return &c;
    return nullptr;
  }
  bool Locked(const std::string& id) const {
    for (const auto& p : pictures)
      if (p.entry.id == id) return p.entry.locked;
    // The lock test expects false, so returning false alone would let an unknown ID pass; the
    // recorded failure makes the test fail all the same.
    ADD_FAILURE() << id;
    return false;
  }
  std::vector<EmojiEntry> emoji;
  std::vector<PlannedPicture> pictures;
  std::vector<CatalogueCategoryEntry> categories;
};

TEST_F(CataloguePlanTest, GivesEveryEmojiACategoryAndPutsTheHandPickedAndNewestFirst) {
  ASSERT_GE(categories.size(), 14u);
  EXPECT_EQ(categories[0].name, kPopular);
  EXPECT_EQ(categories[1].name, kNew);
  EXPECT_EQ(categories[0].ids.size(), PopularNames().size());
  std::set<std::string> inSubgroupCategories;
  // The first two categories pick from pictures that the others hold as well, so the union starts
  // at index 2. It reaches the size of pictures only when no picture is left without a category.
  for (std::size_t i = 2; i < categories.size(); ++i) {
    EXPECT_FALSE(categories[i].ids.empty()) << categories[i].name;
    inSubgroupCategories.insert(categories[i].ids.begin(), categories[i].ids.end());
  }
  EXPECT_EQ(inSubgroupCategories.size(), pictures.size()) << "each emoji is in one category of its subgroup";
  // "New": the newest pictures, newest first, in list order within a version.
  const std::vector<std::string>& fresh = Find(kNew)->ids;
  ASSERT_EQ(fresh.size(), kNewCount);
  // The key is the negated version, then the position in the list, so that smaller means earlier
  // in "New". Version 150 at position 7 gives (-150, 7), which sorts before (-150, 9) and before
  // (-140, 2).
  const auto added = [&](const std::string& id) {
    const auto it = std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.entry.id == id; });
    return std::make_pair(-it->entry.added, it - pictures.begin());
  };
  for (std::size_t i = 1; i < fresh.size(); ++i) EXPECT_LT(added(fresh[i - 1]), added(fresh[i])) << fresh[i];
  int older = 0;
  // The last fresh picture has the oldest version shown, stored negated, so the minus sign turns
  // it back. Pictures of that same version are not counted, only strictly older ones.
  for (const auto& p : pictures) older += p.entry.added < -added(fresh.back()).first;
  EXPECT_GT(older, 1000) << "only the newest";
  EXPECT_EQ(Find("Animals")->ids.front(), PictureId({0x1F435})) << "list order: the monkey face comes first";
}

TEST_F(CataloguePlanTest, LocksAboutOneInFiveButNeverTheFirstSixOfACategoryNorNew) {
  int locked = 0;
  for (const auto& p : pictures) locked += p.entry.locked;
  // The bounds are integer arithmetic around one in five: with 1000 pictures, 151 to 249 locks
  // pass.
  EXPECT_GT(locked, static_cast<int>(pictures.size()) * 15 / 100);
  EXPECT_LT(locked, static_cast<int>(pictures.size()) * 25 / 100);
  // The size test covers categories with fewer than six pictures. A picture among the first six of
  // one category must be unlocked even if it stands far down in another.
  for (const auto& category : categories)
    for (std::size_t i = 0; i < category.ids.size() && i < 6; ++i) EXPECT_FALSE(Locked(category.ids[i])) << category.name;
  for (const std::string& id : Find(kNew)->ids) EXPECT_FALSE(Locked(id));
  // From the ID alone, so every build agrees.
  EXPECT_EQ(LockedById("emoji-1f98a-32"), LockedById(std::string("emoji-1f98a-") + "32"));
}

TEST(CataloguePlanUnknownTest, AHandPickedNameMissingFromTheListIsAnError) {
  std::vector<PlannedPicture> none;
  std::vector<CatalogueCategoryEntry> categories;
  // Only the missing name is looked for in the message, so the rest of its wording may change
  // freely.
  EXPECT_NE(PlanCategories(none, categories).find("fox"), std::string::npos);
}

}  // namespace
}  // namespace velmora::tools
