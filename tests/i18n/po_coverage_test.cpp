// Every text the game marks for translation has a translation in every
// shipped language, with its placeholders kept: read from the .po files
// against the template the build collects from the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "i18n/po_files.h"
#include "platform/core/i18n/languages.h"

namespace velmora::testing {
namespace {

// The placeholders of a text, in order of kind: "%d", "%s" (positional
// ones count as their kind, translations may reorder them), "%%" and "{name}".
std::vector<std::string> Placeholders(const std::string& text) {
  // Static, so the expression is compiled once. `%%` is matched as a unit, so in "%%d" the d is
  // not taken for a placeholder.
  static const std::regex kPlaceholder(R"(%(?:[0-9]+\$)?[sd]|%%|\{[a-z_]+\})");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it) {
    std::string p = it->str();
    // Drops the position: "%2$s" becomes "%s". Named placeholders start with a brace and stay
    // whole.
    if (p.size() > 2 && p[0] == '%' && p.find('$') != std::string::npos) p = std::string("%") + p.back();
    found.push_back(p);
  }
  // Sorting makes the comparison independent of word order, so a translation may move its
  // placeholders.
  std::sort(found.begin(), found.end());
  return found;
}

// Reads the number of forms from the header, the entry with an empty id. "nplurals=" is nine
// characters long, and stoi stops at the first non-digit, so "nplurals=3; plural=..." gives 3.
// Without such a header the result is 0, which the coverage test rejects.
int PluralCount(const std::vector<PoEntry>& po) {
  for (const PoEntry& e : po) {
    if (!e.id.empty() || e.translations.empty()) continue;
    const std::size_t at = e.translations[0].find("nplurals=");
    if (at != std::string::npos) return std::stoi(e.translations[0].substr(at + 9));
  }
  return 0;
}

TEST(PlaceholderTest, FindsEachKindOnce) {
  EXPECT_EQ(Placeholders("%2$s of %1$s, %d %% {name}"),
            (std::vector<std::string>{"%%", "%d", "%s", "%s", "{name}"}));
  EXPECT_TRUE(Placeholders("100 percent").empty());
}

class PoCoverageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PoCoverageTest, EveryTextIsTranslatedWithItsPlaceholders) {
  const std::vector<PoEntry> pot = ReadPoFile(TemplateFile());
  // ReadPoFile returns nothing for an unreadable file; without this minimum the loop below would
  // have no texts to check and the test would pass.
  ASSERT_GT(pot.size(), 50u) << "the template " << TemplateFile() << " holds the game's texts";
  const std::filesystem::path file = PoFolder() / (GetParam() + ".po");
  const std::vector<PoEntry> po = ReadPoFile(file);
  ASSERT_FALSE(po.empty()) << file;
  const int forms = PluralCount(po);
  ASSERT_GE(forms, 1) << file << " declares its plural forms";

  // Keyed by context as well as id, since the same English text may be a separate message in
  // another context. The pointers refer into `po`, which must stay unchanged while the map is
  // used.
  std::map<std::pair<std::string, std::string>, const PoEntry*> byId;
  for (const PoEntry& e : po) byId[{e.context, e.id}] = &e;
  for (const PoEntry& text : pot) {
    if (text.id.empty()) continue;
    const auto found = byId.find({text.context, text.id});
    ASSERT_NE(found, byId.end()) << GetParam() << " lacks \"" << text.id << "\"";
    const PoEntry& translated = *found->second;
    EXPECT_FALSE(translated.fuzzy) << GetParam() << ": \"" << text.id << "\" is only a guess";
    // A plain message needs exactly one translation, a plural one as many as the language's header
    // declares, for example 3 with nplurals=3.
    const std::size_t expected = text.plural.empty() ? 1u : static_cast<std::size_t>(forms);
    ASSERT_EQ(translated.translations.size(), expected) << GetParam() << ": \"" << text.id << "\"";
    for (const std::string& form : translated.translations) {
      EXPECT_FALSE(form.empty()) << GetParam() << " does not translate \"" << text.id << "\"";
      // Each form is held against the singular id, so a plural form must keep the number's
      // placeholder as well.
      EXPECT_EQ(Placeholders(form), Placeholders(text.id))
          << GetParam() << ": \"" << form << "\" drops or adds a placeholder of \"" << text.id << "\"";
    }
  }
}

std::vector<std::string> TranslatedLanguages() {
  std::vector<std::string> codes;
  // English is left out: its texts are the message ids themselves, so it has no .po file to check.
  for (const Language& l : Languages())
    if (std::string(l.code) != "en") codes.push_back(l.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, PoCoverageTest, ::testing::ValuesIn(TranslatedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(PoFilesTest, EveryPoFileIsAShippedLanguage) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(PoFolder()))
    if (entry.path().extension() == ".po") found.push_back(entry.path().stem().string());
  // Directory order is unspecified, so both lists are sorted. Comparing them whole catches a stray
  // .po file as well as a shipped language without one.
  std::sort(found.begin(), found.end());
  std::vector<std::string> shipped = TranslatedLanguages();
  std::sort(shipped.begin(), shipped.end());
  EXPECT_EQ(found, shipped);
}

}  // namespace
}  // namespace velmora::testing
