/*
 * Chooses a shipped language from the environment's locale variables or from a list of language
 * tags. LanguageFromEnvironment turns the variables into such a list, LanguageFromPreferences
 * walks it in order, and MatchLanguage normalises a tag before comparing it with kLanguages. A
 * list without a match ends in "en", so both entry points return a code from the table.
 */
#include "platform/core/i18n/languages.h"

#include <array>
#include <cctype>
#include <vector>

namespace velmora {
namespace {

// MatchLanguage builds a lowercase language, "_" and an uppercase region and compares exactly, so
// a new code needs that form. The literal before "ais" is split because the hex escape would
// otherwise swallow the "a".
constexpr std::array kLanguages{
    Language{"en", "English"},          Language{"de", "Deutsch"},
    Language{"fr", "Fran\xC3\xA7" "ais"}, Language{"es", "Espa\xC3\xB1ol"},
    Language{"it", "Italiano"},         Language{"pt_BR", "Portugu\xC3\xAAs (Brasil)"},
    Language{"nl", "Nederlands"},       Language{"pl", "Polski"},
    Language{"ru", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
  // cast first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::span<const Language> Languages() { return kLanguages; }

bool IsLanguage(std::string_view code) {
  for (const Language& l : kLanguages)
    if (code == l.code) return true;
  return false;
}

std::optional<std::string> MatchLanguage(std::string_view tag) {
  // "ll_CC.charset@modifier" or "ll-CC": the language, then the region.
  tag = tag.substr(0, tag.find_first_of(".@"));
  const std::size_t split = tag.find_first_of("_-");
  const std::string language = Lower(tag.substr(0, split));
  // Two characters after the separator count as the region: "de-at" gives "AT", tried as "de_AT"
  // and then as plain "de".
  const std::string region = split == std::string_view::npos ? std::string() : Upper(tag.substr(split + 1, 2));
  if (language.empty() || language == "c" || language == "posix") return std::nullopt;
  if (!region.empty() && IsLanguage(language + "_" + region)) return language + "_" + region;
  if (IsLanguage(language)) return language;
  // Portuguese of any region reads the Brazilian translation better than English.
  if (language == "pt") return std::string("pt_BR");
  return std::nullopt;
}

std::string LanguageFromPreferences(std::span<const std::string> tags) {
  for (const std::string& tag : tags)
    if (std::optional<std::string> match = MatchLanguage(tag)) return *match;
  return "en";
}

std::string LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                    const char* lang) {
  auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : nullptr;
  if (!locale) return "en";
  const std::string_view localeView(locale);
  if (localeView == "C" || localeView.starts_with("C.") || localeView == "POSIX") return "en";
  std::vector<std::string> tags;
  if (set(language)) {
    std::string_view list(language);
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      // A colon at position 0 marks an empty entry, as in "sv::de", which adds no tag.
      if (colon != 0) tags.emplace_back(list.substr(0, colon));
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  // The locale goes last, so LANGUAGE wins: "sv:de" with the locale "fr_FR.UTF-8" gives "de",
  // while "sv" alone gives "fr".
  tags.emplace_back(locale);
  return LanguageFromPreferences(tags);
}

}  // namespace velmora
