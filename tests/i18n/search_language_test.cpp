// The library's search in the player's language: a German player finds the
// fox by its German name and by its English one, and reads the German names
// on the tiles it finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/i18n/translation.h"
#include "scenarios/app_session.h"

namespace velmora::testing {
namespace {

class SearchLanguageTest : public AppSessionTest {
 protected:
  SearchLanguageTest() : AppSessionTest(SceneOptions{.language = "de"}) {}
  void TearDown() override {
    AppSessionTest::TearDown();
    Translation::UseCatalog("en", nullptr);
  }
  // The names the result tiles print, read from the screen dump.
  std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    bool inResults = false;
    const nlohmann::json dump = Dump();
    for (const auto& object : dump["objects"]) {
      const std::string name = object["name"];
      if (name.rfind("Tile:", 0) == 0) inResults = true;
      if (inResults && name == "PictureName" && object.contains("text")) names.push_back(object["text"]);
    }
    return names;
  }
  bool Shows(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_F(SearchLanguageTest, PicturesAreFoundByTheirNamesInThePlayersLanguageAndInEnglish) {
  ASSERT_EQ(Translation::CurrentLanguage(), "de");
  ReachMenu();
  Run("tap @SearchField\ntext fuchs\nwait 2\n");
  const std::vector<std::string> german = ShownNames();
  EXPECT_TRUE(Shows(german, "Fuchs")) << "the fox by its German name";
  Run("key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\ntext fox\nwait 2\n");
  const std::vector<std::string> english = ShownNames();
  EXPECT_TRUE(Shows(english, "Fuchs")) << "the fox by its English name, shown in German";
  for (const std::string& name : english) EXPECT_NE(name, "Fox") << "a found picture shows its German name";
}

}  // namespace
}  // namespace velmora::testing
