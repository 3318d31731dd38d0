#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/i18n/message_catalog.h"

namespace velmora {

// Every text the player reads goes through these, with GNU gettext's
// conventions: the argument is the English text, which is also what shows
// when the current language has no translation of it. xgettext collects
// them (po/CMakeLists.txt names the keywords) into the build's template.

// gettext: the translation of `english`.
std::string Tr(std::string_view english);
// pgettext: the same for a text that needs a context to translate ("New" as
// a tab, "Finish" as a caption); the context is not shown.
std::string TrContext(std::string_view context, std::string_view english);
// ngettext: the form for n of a text with a number in it; the result still
// holds its placeholder ("%d colours"), for FormatText.
std::string TrPlural(std::string_view singular, std::string_view plural, uint64_t n);

// Marks a text for the template where it is only stored (tables of
// constants); it is translated where it is shown, with Tr.
constexpr const char* N_(const char* english) { return english; }

// Fills printf-style placeholders: each "%s" or "%d" takes the next argument,
// "%N$s" / "%N$d" the N-th (translations may reorder them), "%%" is "%".
// Nothing else is interpreted, so a translation cannot read past the
// arguments: a placeholder without one stays as it is.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The translations in use, for the whole program.
namespace Translation {

// Loads LANGUAGE's catalogue from folder/LANGUAGE/LC_MESSAGES/velmora.mo and
// makes it current; English (the source texts) needs none. False, logged,
// when the file is missing or damaged: the texts then stay English.
bool Use(const std::filesystem::path& folder, const std::string& language);
// Makes a catalogue current directly (tests); nullptr is English.
void UseCatalog(std::string language, std::shared_ptr<const MessageCatalog> catalog);
// The code of the language in use ("en", "de", "pt_BR", ...).
std::string CurrentLanguage();

}  // namespace Translation
}  // namespace velmora
