// The library's search through the scripted runner, as a player types:
// the field "SearchField" filters the whole catalogue by name and
// category in the frame of the keystroke, the difficulty filter keeps one
// difficulty, and an empty field brings the category pages back. The back
// key (Escape) leaves the search before it may end the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "library/catalogue_search.h"
#include "library/image_content_filler.h"
#include "library/image_data_holder.h"
#include "library/library_search.h"
#include "library/settings_popup.h"
#include "library/ui_image_button.h"
#include "platform/ui/text_field.h"
#include "storage/persistent_data.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

class LibrarySearchTest : public AppSessionTest {
 protected:
  GameObject* Find(const std::string& name) { return engine.activeScene().Find(name); }
  ImageContentFiller& Results() { return *Find("SearchPage")->GetComponent<ImageContentFiller>(); }
  // The names the shown result tiles print, read from the screen dump.
  std::vector<std::string> ShownNames() {
    const nlohmann::json dump = Dump();
    std::vector<std::string> names;
    bool inTile = false;
    for (const auto& object : dump["objects"]) {
      const std::string name = object["name"];
      if (name.rfind("Tile:", 0) == 0) inTile = true;
      if (inTile && name == "PictureName" && object.contains("text")) names.push_back(object["text"]);
    }
    return names;
  }
  ImageDataHolder& Catalogue() { return *PersistentData::Instance()->imageDataHolder; }
  std::string NameOf(const std::string& id) { return Catalogue().GetImageData(id)->name; }
};

TEST_F(LibrarySearchTest, TypingFiltersTheWholeCatalogueInTheFrameOfTheKeystroke) {
  ReachMenu();
  EXPECT_TRUE(Find("Browse")->activeInHierarchy());
  Run("tap @SearchField\ntext fox\n");  // `text` runs one frame
  ASSERT_TRUE(Find("SearchPage")->activeInHierarchy());
  EXPECT_FALSE(Find("Browse")->activeInHierarchy()) << "the category pages give way";
  const auto& tiles = Results().uIImageButtons;
  ASSERT_FALSE(tiles.empty());
  std::set<std::string> ids;
  for (const auto& tile : tiles) {
    ids.insert(tile->imageData->ID);
    EXPECT_NE(FoldCase(tile->imageData->name).find("fox"), std::string::npos) << tile->imageData->name;
  }
  EXPECT_TRUE(ids.contains("emoji-1f98a")) << "the fox";
  // What the player reads on the tiles.
  Run("wait 2\n");
  for (const std::string& name : ShownNames()) EXPECT_NE(FoldCase(name).find("fox"), std::string::npos) << name;

  // A category's name finds its pictures too.
  Run("key backspace\nkey backspace\nkey backspace\ntext birds\nwait 2\n");
  const std::vector<std::string>& birds = Catalogue().GetCategory("Birds")->imageIDs;
  ASSERT_FALSE(Results().uIImageButtons.empty());
  for (const auto& tile : Results().uIImageButtons)
    EXPECT_TRUE(std::find(birds.begin(), birds.end(), tile->imageData->ID) != birds.end() ||
                FoldCase(tile->imageData->name).find("birds") != std::string::npos)
        << tile->imageData->ID;

  // Emptied, the field brings the pages back.
  Run("key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nwait 2\n");
  EXPECT_FALSE(Find("SearchPage")->activeInHierarchy());
  EXPECT_TRUE(Find("Browse")->activeInHierarchy());
}

TEST_F(LibrarySearchTest, TheDifficultyFilterShowsOneDifficultyAndCyclesBack) {
  ReachMenu();
  Run("tap @DifficultyFilter\nwait 2\n");
  ASSERT_TRUE(Find("SearchPage")->activeInHierarchy());
  ASSERT_FALSE(Results().uIImageButtons.empty());
  for (const auto& tile : Results().uIImageButtons) EXPECT_EQ(tile->imageData->difficulty, "Easy") << tile->imageData->ID;
  Run("tap @SearchField\ntext cat\nwait 2\n");
  for (const auto& tile : Results().uIImageButtons) {
    EXPECT_EQ(tile->imageData->difficulty, "Easy");
    EXPECT_NE(tile->imageData->name.empty(), true);
  }
  Run("tap @DifficultyFilter\nwait 1\ntap @DifficultyFilter\nwait 1\n");
  for (const auto& tile : Results().uIImageButtons) EXPECT_EQ(tile->imageData->difficulty, "Hard");
  const nlohmann::json dump = Dump();
  bool labelled = false;
  for (const auto& object : dump["objects"])
    if (object.contains("text") && object["text"] == "Hard") labelled = true;
  EXPECT_TRUE(labelled) << "the filter says which difficulty it shows";
}

TEST_F(LibrarySearchTest, NothingMatchingSaysSoAndTextNeedsAFocusedField) {
  ReachMenu();
  Run("tap @SearchField\ntext zzqx\nwait 2\n");
  EXPECT_TRUE(Results().uIImageButtons.empty());
  EXPECT_TRUE(Find("NoMatches")->activeInHierarchy());
  // Enter ends the focus; typing then is a script error.
  Run("key enter\nwait 1\n");
  ParsedScript parsed = ParseScript("text more\n");
  ASSERT_FALSE(parsed.error);
  ScriptError error;
  EXPECT_EQ(RunScript(*backend, parsed.commands, kFrame, &error), 2);
  EXPECT_NE(error.message.find("no text field"), std::string::npos) << error.message;
}

// What the player has done in the search bar before pressing Escape.
struct SearchState {
  const char* what;
  const char* script;
};
void PrintTo(const SearchState& state, std::ostream* out) { *out << state.what; }

class BackKeyInSearchTest : public LibrarySearchTest, public ::testing::WithParamInterface<SearchState> {};

TEST_P(BackKeyInSearchTest, EscapeLeavesTheSearchAndOnlyTheNextOneEndsTheApp) {
  ReachMenu();
  Run(GetParam().script);
  Run("wait 2\nkey escape\nwait 3\n");
  ASSERT_FALSE(engine.quitRequested()) << "Escape " << GetParam().what << " ended the app";
  ASSERT_EQ(SceneName(), kMenuScene);
  const TextField* field = Find("SearchField")->GetComponent<TextField>();
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(field->focused());
  EXPECT_TRUE(Find("Browse")->activeInHierarchy()) << "the category pages come back";
  EXPECT_FALSE(Find("SearchPage")->activeInHierarchy());
  // What the screen shows: the placeholder in the empty field, every difficulty, no typed text.
  bool placeholder = false, allLevels = false;
  const nlohmann::json screen = Dump();
  for (const auto& object : screen["objects"]) {
    if (!object.contains("text")) continue;
    const std::string text = object["text"];
    if (object["name"] == "Placeholder" && text == "Search pictures") placeholder = true;
    if (text == LibrarySearch::kAllDifficulties) allLevels = true;
    EXPECT_EQ(text.find("fox"), std::string::npos) << object["name"];
    EXPECT_NE(text, "|") << "no caret: the field has no focus";
  }
  EXPECT_TRUE(placeholder);
  EXPECT_TRUE(allLevels);
  // With the search left, the menu's back key ends the app as before.
  Run("key escape\nwait 2\n");
  EXPECT_TRUE(engine.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    States, BackKeyInSearchTest,
    ::testing::Values(SearchState{"while typing", "tap @SearchField\ntext fox\n"},
                      SearchState{"in the focused empty field", "tap @SearchField\n"},
                      SearchState{"with text left in the field", "tap @SearchField\ntext fox\nkey enter\n"},
                      SearchState{"after the difficulty filter", "tap @DifficultyFilter\n"},
                      SearchState{"after the filter and typing",
                                  "tap @DifficultyFilter\ntap @SearchField\ntext fox\n"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(LibrarySearchTest, EscapeWithAPopupOverTheSearchClosesOnlyThePopup) {
  ReachMenu();
  Run("tap @SearchField\ntext fox\nkey enter\ntap @SettingsButton\nwait 3\nkey escape\nwait 3\n");
  ASSERT_FALSE(engine.quitRequested());
  ASSERT_NE(SettingsPopup::Instance(), nullptr);
  EXPECT_FALSE(SettingsPopup::Instance()->gameObject().activeSelf());
  EXPECT_EQ(Find("SearchField")->GetComponent<TextField>()->text(), "fox") << "the popup closes first";
  EXPECT_TRUE(Find("SearchPage")->activeInHierarchy());
}

}  // namespace
}  // namespace velmora::testing
