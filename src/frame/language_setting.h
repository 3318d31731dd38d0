#pragma once

#include <filesystem>
#include <string>

namespace velmora {

class Engine;

// The language the game speaks: the player's choice, stored with the
// settings under "Language" (a code of Languages(); none or "" follows the
// system), else the system's own language (the desktop's locale variables,
// the browser's navigator.languages).
namespace LanguageSetting {

inline constexpr const char* kKey = "Language";

// What the system asks for; the desktop's environment until a backend says otherwise.
void SetSystemLanguage(std::string code);
std::string SystemLanguage();
// The stored choice: a shipped language's code, or "" to follow the system.
std::string StoredChoice();

// Makes the language of the run current, loading its catalogue from
// localeFolder: `forced` (the command line's --lang) when given, else the
// stored choice, else the system's language.
void Start(const std::filesystem::path& localeFolder, const std::string& forced = {});

// The player's choice ("" follows the system): stored, made current, and the
// scene on screen is built again in it. Returns false when the choice could
// not be stored; it then holds for this run only.
bool Choose(Engine& engine, const std::string& code);

}  // namespace LanguageSetting
}  // namespace velmora
