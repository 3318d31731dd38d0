// The game speaks the desktop's language: a headless run started with
// LANG=de_DE.UTF-8 shows its menu in German, read from the screen dump, and
// a language chosen in the game outlasts the locale.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_runner.h"
#include "frame/language_setting.h"
#include "platform/core/files.h"
#include "platform/core/i18n/translation.h"
#include "platform/core/settings.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// The texts of the menu that a run with this environment shows, read from
// its dump; the run is a child process, so its locale stays its own.
std::set<std::string> MenuTexts(const std::vector<std::pair<const char*, const char*>>& environment,
                                const std::vector<std::string>& extraArgs = {}) {
  TempDir dir;
  const std::string script = (dir.path() / "script.txt").string();
  const std::string dump = (dir.path() / "menu.json").string();
  Files::WriteAllTextAtomic(script, "wait 120\ndump " + dump + "\n");
  const ChildEnd end = RunInChild(
      [&] {
        // Clears the locale variables inherited from the machine running the tests, so only those
        // passed in `environment` decide the language.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        for (const auto& [name, value] : environment) setenv(name, value, 1);
        std::vector<std::string> args = {"--headless", "--data-dir", (dir.path() / "data").string(), "--script", script};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // The views point into the strings of `args`, so they are made only once the extra
        // arguments are in; a later insertion could leave them dangling.
        const std::vector<std::string_view> views(args.begin(), args.end());
        EXPECT_EQ(RunGameCommandLine(views), 0);
      },
      ChildLimits::Alarm(120));
  // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. After a
  // failed run the function goes on and returns what it can.
  EXPECT_TRUE(end.exited && end.status == 0) << "the run ended with " << end.status;
  std::set<std::string> texts;
  const auto text = Files::ReadAllText(dump);
  EXPECT_TRUE(text.has_value()) << "the run wrote no dump";
  // A missing dump becomes an empty object, and the lookup below falls back to an empty array, so
  // the result is an empty set and not an exception.
  const nlohmann::json screen = text ? nlohmann::json::parse(*text) : nlohmann::json::object();
  for (const auto& o : screen.value("objects", nlohmann::json::array()))
    if (o.contains("text")) texts.insert(o["text"].get<std::string>());
  return texts;
}

// Looks for German texts and also for the absence of English ones, so a menu translated only in
// part fails.
TEST(SystemLanguageTest, AHeadlessRunWithAGermanLocaleShowsTheMenuInGerman) {
  const std::set<std::string> texts = MenuTexts({{"LANG", "de_DE.UTF-8"}});
  for (const char* german : {"Bibliothek", "Meine Bilder", "Beliebt", "Tiere"})
    EXPECT_TRUE(texts.count(german)) << "no \"" << german << "\" on the menu";
  for (const char* english : {"Library", "My works", "Popular"})
    EXPECT_FALSE(texts.count(english)) << "\"" << english << "\" is still English";
}

TEST(SystemLanguageTest, WithoutALocaleOrWithAnUnshippedOneTheMenuIsEnglish) {
  // Three ways to end in English: no locale variable at all, the C locale, where LANGUAGE=de must
  // have no effect, and Swedish, which has no translation here. The first list spells out its type
  // so that the bare braces after it are read as the same vector.
  for (const auto& environment : {std::vector<std::pair<const char*, const char*>>{},
                                  {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}},
                                  {{"LANG", "sv_SE.UTF-8"}}}) {
    const std::set<std::string> texts = MenuTexts(environment);
    EXPECT_TRUE(texts.count("Library") && texts.count("My works")) << "the menu is not English";
  }
}

// Each run sets LANG to German and adds one stronger source: LC_MESSAGES must win with Russian,
// and the command-line option with Polish.
TEST(SystemLanguageTest, LcMessagesAndTheLanguageOptionGoBeforeLang) {
  EXPECT_TRUE(MenuTexts({{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}).count("Библиотека"));
  EXPECT_TRUE(MenuTexts({{"LANG", "de_DE.UTF-8"}}, {"--lang", "pl"}).count("Biblioteka"));
}

// These tests run in the test process itself, not in a child, so the data folder, the system
// language and the catalogue they change are shared with later tests and must be put back.
class LanguageChoiceTest : public ::testing::Test {
 protected:
  // Sends stored settings to a temporary folder, so the choices written here do not touch the
  // player's own.
  void SetUp() override { DataFolder::Override(data_.path()); }
  // Runs before `data_` is destroyed, so the override is gone before its folder object is.
  void TearDown() override {
    DataFolder::ClearOverride();
    LanguageSetting::SetSystemLanguage("");
    Translation::UseCatalog("en", nullptr);
  }
  TempDir data_;
};

TEST_F(LanguageChoiceTest, AStoredChoiceGoesBeforeTheSystemAndAnUnknownOneIsIgnored) {
  const std::filesystem::path locale = std::filesystem::path(VELMORA_ASSET_DIR) / "locale";
  // Set before Start, which picks the language from the explicit argument, the stored choice and
  // the system language, in that order.
  LanguageSetting::SetSystemLanguage("fr");
  LanguageSetting::Start(locale);
  EXPECT_EQ(Translation::CurrentLanguage(), "fr");
  EXPECT_EQ(Tr("Library"), "Biblioth\xC3\xA8que");

  ASSERT_TRUE(Settings::SetString(LanguageSetting::kKey, "nl"));
  // The new setting is picked up by starting again; it must now win over the system's French.
  LanguageSetting::Start(locale);
  EXPECT_EQ(Translation::CurrentLanguage(), "nl");
  EXPECT_EQ(LanguageSetting::StoredChoice(), "nl");
  // At this point the system says French and the store says Dutch, so Italian can only come from
  // the argument.
  LanguageSetting::Start(locale, "it");
  EXPECT_EQ(Translation::CurrentLanguage(), "it") << "--lang goes before the stored choice";

  ASSERT_TRUE(Settings::SetString(LanguageSetting::kKey, "xx"));
  LanguageSetting::Start(locale);
  // The unknown code falls back to the system's French, not straight to English, and StoredChoice
  // reports it as no choice.
  EXPECT_EQ(Translation::CurrentLanguage(), "fr") << "an unknown stored code follows the system";
  EXPECT_EQ(LanguageSetting::StoredChoice(), "");
}

// Goes through the translated languages one by one, switching the catalogue in place with
// Translation::Use. The picture's id selects the name, and the English name passed along is the
// fallback.
TEST_F(LanguageChoiceTest, EmojiPicturesAreNamedInTheLanguageFromCldrAndOthersKeepTheirNames) {
  const std::filesystem::path locale = std::filesystem::path(VELMORA_ASSET_DIR) / "locale";
  const std::vector<std::pair<std::string, std::string>> foxes = {
      {"de", "Fuchs"}, {"fr", "Renard"}, {"es", "Zorro"}, {"it", "Volpe"}, {"nl", "Vos"},
      {"pt_BR", "Rosto de raposa"}, {"pl", "G\xC5\x82owa lisa"}, {"ru", "\xD0\x9C\xD0\xBE\xD1\x80\xD0\xB4\xD0\xB0 "
                                                                   "\xD0\xBB\xD0\xB8\xD1\x81\xD0\xB8\xD1\x86\xD1\x8B"}};
  for (const auto& [language, fox] : foxes) {
    ASSERT_TRUE(Translation::Use(locale, language)) << language;
    EXPECT_EQ(TrPictureName("emoji-1f98a", "Fox"), fox) << language;
    // Both ids end in the same code point, 1f98a, so the two styles must give the same name.
    EXPECT_EQ(TrPictureName("emojione-1f98a", "Fox"), fox) << "the second emoji style is named as its emoji";
    EXPECT_EQ(TrPictureName("clipart-kite", "Kite"), "Kite") << "a drawing keeps its English name";
  }
  ASSERT_TRUE(Translation::Use(locale, "en"));
  // In English the name passed in comes back unchanged, also after other catalogues were in use.
  EXPECT_EQ(TrPictureName("emoji-1f98a", "Fox"), "Fox");
}

}  // namespace
}  // namespace velmora::testing
