/*
 * Checks how texts are filled in, looked up in a catalogue and matched to a language. The
 * parameterised suites send each table row through one assertion, so a new case is normally just a
 * new row. The catalogue tests build a German catalogue in memory, install it with
 * Translation::UseCatalog and read it back through Tr, TrPlural and TrContext. The installed
 * catalogue is shared by the whole process, so their fixture puts English back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/mo_bytes.h"
#include "platform/core/i18n/languages.h"
#include "platform/core/i18n/translation.h"

namespace velmora {
namespace {

using namespace std::string_literals;

struct FormatCase {
  std::string_view pattern;
  std::vector<std::string_view> arguments;
  std::string_view expected;
};

class FormatTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, FillsPlaceholdersFromTheArgumentsOnly) {
  const FormatCase& c = GetParam();
  std::string out;
  // The argument list is written in braces, so its length is fixed when the code is compiled and a
  // row's vector has to be unfolded by size. A row with three arguments would lose its third here
  // and needs a case of its own.
  switch (c.arguments.size()) {
    case 0: out = FormatText(c.pattern, {}); break;
    case 1: out = FormatText(c.pattern, {c.arguments[0]}); break;
    default: out = FormatText(c.pattern, {c.arguments[0], c.arguments[1]}); break;
  }
  EXPECT_EQ(out, c.expected);
}

// A placeholder without an argument stays as written: one argument for "%s and %s" leaves the
// second %s, and %3$s with two arguments is out of range. Unknown conversions such as %x and a
// lone % at the end also pass through, while %% becomes one %.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatTextTest,
    testing::Values(FormatCase{"%d colours", {"5"}, "5 colours"},
                    FormatCase{"%s of %s", {"3", "8"}, "3 of 8"},
                    FormatCase{"%2$s \xE2\x80\x93 %1$s", {"a", "b"}, "b \xE2\x80\x93 a"},
                    FormatCase{"100 %%", {}, "100 %"},
                    FormatCase{"%d %%", {"7"}, "7 %"},
                    FormatCase{"%s and %s", {"one"}, "one and %s"},
                    FormatCase{"%3$s", {"a", "b"}, "%3$s"},
                    FormatCase{"%x %n %", {"a"}, "%x %n %"},
                    FormatCase{"no placeholder", {"a"}, "no placeholder"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return "Pattern" + std::to_string(info.index); });

class TranslationTest : public testing::Test {
 protected:
  // Without this, German would leak into whichever test runs next in the same process.
  void TearDown() override { Translation::UseCatalog("en", nullptr); }
};

TEST_F(TranslationTest, TextsShowInTheCurrentLanguageAndStayEnglishWithoutATranslation) {
  // The \0 keys need the s suffix, since a plain literal would end at the first zero byte and lose
  // its plural. "Finish" is a literal of its own because F is a hex digit and would otherwise be
  // read as part of \x04.
  std::optional<MessageCatalog> german = MessageCatalog::FromMo(
      MoBytes({{"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"},
               {"Library", "Bibliothek"},
               {"%d colour\0%d colours"s, "%d Farbe\0%d Farben"s},
               {"finish card\x04" "Finish", "Fertig"}}),
      nullptr);
  ASSERT_TRUE(german.has_value());
  // Parsing a catalogue changes nothing by itself; until UseCatalog runs, the English texts come
  // back.
  EXPECT_EQ(Tr("Library"), "Library");
  EXPECT_EQ(FormatText(TrPlural("%d colour", "%d colours", 5), {"5"}), "5 colours");
  Translation::UseCatalog("de", std::make_shared<const MessageCatalog>(std::move(*german)));
  EXPECT_EQ(Translation::CurrentLanguage(), "de");
  EXPECT_EQ(Tr("Library"), "Bibliothek");
  EXPECT_EQ(Tr("Not translated yet"), "Not translated yet");
  // The header's rule n != 1 gives 0 for one colour, the first form, and 1 for five, the second.
  EXPECT_EQ(FormatText(TrPlural("%d colour", "%d colours", 1), {"1"}), "1 Farbe");
  EXPECT_EQ(FormatText(TrPlural("%d colour", "%d colours", 5), {"5"}), "5 Farben");
  EXPECT_EQ(TrContext("finish card", "Finish"), "Fertig");
  EXPECT_EQ(Tr("Finish"), "Finish") << "the text without its context is another message";
  // A plural missing from the catalogue falls back to the English form for the number, with %d
  // still unfilled because FormatText is not called.
  EXPECT_EQ(TrPlural("%d cell", "%d cells", 3), "%d cells");
}

TEST_F(TranslationTest, AMissingCatalogueKeepsTheTextsEnglish) {
  // A failed load returns false and leaves the current language as it was.
  EXPECT_FALSE(Translation::Use("/nonexistent/locale", "de"));
  EXPECT_EQ(Translation::CurrentLanguage(), "en");
  EXPECT_TRUE(Translation::Use("/nonexistent/locale", "en")) << "English needs no catalogue";
}

struct TagCase {
  std::string_view tag;
  std::optional<std::string> language;
};

class MatchLanguageTest : public testing::TestWithParam<TagCase> {};

TEST_P(MatchLanguageTest, FindsTheShippedLanguageATagAsksFor) {
  EXPECT_EQ(MatchLanguage(GetParam().tag), GetParam().language) << GetParam().tag;
}

// Case, the separator (- or _), the encoding after a dot and the modifier after @ make no
// difference. An unlisted region falls back to its language, so de-AT gives de and pt_PT gives
// pt_BR. C and POSIX name no language and give nullopt, like an unshipped one.
INSTANTIATE_TEST_SUITE_P(
    Tags, MatchLanguageTest,
    testing::Values(TagCase{"de_DE.UTF-8", "de"}, TagCase{"de-AT", "de"}, TagCase{"fr_CA.utf8@euro", "fr"},
                    TagCase{"pt-BR", "pt_BR"}, TagCase{"pt_BR.UTF-8", "pt_BR"}, TagCase{"pt_PT", "pt_BR"},
                    TagCase{"pt", "pt_BR"}, TagCase{"ru_RU.UTF-8", "ru"}, TagCase{"pl", "pl"},
                    TagCase{"nl-BE", "nl"}, TagCase{"es-419", "es"}, TagCase{"it_IT", "it"},
                    TagCase{"en-GB", "en"}, TagCase{"EN_us", "en"}, TagCase{"C", std::nullopt},
                    TagCase{"C.UTF-8", std::nullopt}, TagCase{"POSIX", std::nullopt}, TagCase{"sv_SE", std::nullopt},
                    TagCase{"", std::nullopt}),
    [](const testing::TestParamInfo<TagCase>& info) { return "Tag" + std::to_string(info.index); });

// A null pointer stands for a variable that is not set.
struct EnvironmentCase {
  const char* language;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  std::string expected;
};

class LanguageFromEnvironmentTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageFromEnvironmentTest, ReadsTheVariablesAsGettextDoes) {
  const EnvironmentCase& c = GetParam();
  EXPECT_EQ(LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset. LANGUAGE
// is a colon-separated list whose first shipped entry wins: sv:nl:de gives nl. It is ignored when
// the locale chosen by the other three is C, so "it" with LANG=C stays English.
INSTANTIATE_TEST_SUITE_P(
    Environments, LanguageFromEnvironmentTest,
    testing::Values(EnvironmentCase{nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
                    EnvironmentCase{nullptr, nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", "ru"},
                    EnvironmentCase{nullptr, "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8", "fr"},
                    EnvironmentCase{"", "", "", "pl_PL.UTF-8", "pl"},
                    EnvironmentCase{"sv:nl:de", nullptr, nullptr, "sv_SE.UTF-8", "nl"},
                    EnvironmentCase{"it", nullptr, nullptr, "C", "en"},
                    EnvironmentCase{"it", "C.UTF-8", nullptr, "de_DE", "en"},
                    EnvironmentCase{"sv", nullptr, nullptr, "sv_SE.UTF-8", "en"},
                    EnvironmentCase{"::es::", nullptr, nullptr, "de_DE", "es"},
                    EnvironmentCase{nullptr, nullptr, nullptr, nullptr, "en"}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return "Environment" + std::to_string(info.index); });

TEST(LanguageListTest, EveryLanguageHasANameAndMatchesItsOwnCode) {
  // Adding or dropping a language has to change this count.
  ASSERT_EQ(Languages().size(), 9u);
  for (const Language& l : Languages()) {
    EXPECT_NE(std::string_view(l.name), "");
    EXPECT_EQ(MatchLanguage(l.code), std::string(l.code));
  }
  // Preferences are tried in order: ja-JP matches nothing, then nl-NL gives nl before de is
  // reached.
  EXPECT_EQ(LanguageFromPreferences(std::vector<std::string>{"ja-JP", "nl-NL", "de"}), "nl");
  EXPECT_EQ(LanguageFromPreferences(std::vector<std::string>{}), "en");
}

}  // namespace
}  // namespace velmora
