#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// The languages the game speaks: English, its source language, and those
// with a catalogue in po/.
struct Language {
  const char* code;  // the catalogue's name: "de", "pt_BR"
  const char* name;  // as its speakers write it
};
std::span<const Language> Languages();
bool IsLanguage(std::string_view code);

// The shipped language a locale or language tag asks for: "de_DE.UTF-8",
// "de-AT", "pt" and "pt-PT" (-> "pt_BR"), "en-GB" (-> "en"); nullopt for
// "C", "POSIX" and languages not shipped.
std::optional<std::string> MatchLanguage(std::string_view tag);

// The first of a preference list that is shipped, else English. The list of
// the desktop is LANGUAGE (colon-separated) followed by the locale of
// messages (LC_ALL, else LC_MESSAGES, else LANG), where a "C" or "POSIX"
// locale means English whatever LANGUAGE says, as gettext reads them.
std::string LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                    const char* lang);
// The browser's navigator.languages, most wanted first.
std::string LanguageFromPreferences(std::span<const std::string> tags);

}  // namespace velmora
