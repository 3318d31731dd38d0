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

// The name of a catalogue picture in the current language, by its ID
// ("emoji-1f98a"), where the language's picture names have one; else the
// translation of the English name it is given in the context "picture"
// (pictures the game draws itself, marked with NC_), else that name.
std::string TrPictureName(std::string_view id, std::string_view english);

// Marks a text for the template where it is only stored (tables of
// constants); it is translated where it is shown, with Tr.
constexpr const char* N_(const char* english) { return english; }
// The same for a text translated with a context (TrContext).
constexpr const char* NC_(const char* /*context*/, const char* english) { return english; }

// Fills printf-style placeholders: each "%s" or "%d" takes the next argument,
// "%N$s" / "%N$d" the N-th (translations may reorder them), "%%" is "%".
// Nothing else is interpreted, so a translation cannot read past the
// arguments: a placeholder without one stays as it is.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The translations in use, for the whole program.
namespace Translation {

// Loads LANGUAGE's catalogue from folder/LANGUAGE/LC_MESSAGES/velmora.mo
// (and its picture names from velmora-pictures.mo beside it) and makes it
// current; English (the source texts) needs none. False, logged, when the
// texts' file is missing or damaged: the texts then stay English. Missing
// picture names leave the pictures their English names.
bool Use(const std::filesystem::path& folder, const std::string& language);
// Makes catalogues current directly (tests); nullptr is English.
void UseCatalog(std::string language, std::shared_ptr<const MessageCatalog> catalog,
                std::shared_ptr<const MessageCatalog> pictureNames = nullptr);
// The code of the language in use ("en", "de", "pt_BR", ...).
std::string CurrentLanguage();
// Counts the changes of language, so that texts kept across one can follow it.
uint64_t Generation();

}  // namespace Translation
}  // namespace velmora
