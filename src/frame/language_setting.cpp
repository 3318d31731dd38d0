/*
 * Resolves which language the translations use, from a forced code, the stored choice or the
 * system's language, and keeps the locale folder and system language in one shared state. Start
 * records the folder that Choose reuses, so it has to run before any Choose. A code that
 * IsLanguage rejects falls through to the next source.
 */
#include "frame/language_setting.h"

#include <cstdlib>

#include "platform/core/i18n/languages.h"
#include "platform/core/i18n/translation.h"
#include "platform/core/settings.h"
#include "platform/scene/engine.h"

namespace velmora::LanguageSetting {
namespace {

struct State {
  std::filesystem::path localeFolder;
  std::string systemLanguage;
  bool systemKnown = false;
};

State& Current() {
  static State state;
  return state;
}

std::string Resolve(const std::string& choice) {
  return !choice.empty() && IsLanguage(choice) ? choice : SystemLanguage();
}

}  // namespace

void SetSystemLanguage(std::string code) {
  Current().systemLanguage = IsLanguage(code) ? std::move(code) : std::string("en");
  Current().systemKnown = true;
}

std::string SystemLanguage() {
  // The environment is read at most once, and not at all if SetSystemLanguage ran earlier.
  if (!Current().systemKnown)
    SetSystemLanguage(LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                              std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  return Current().systemLanguage;
}

std::string StoredChoice() {
  const std::string stored = Settings::GetString(kKey);
  return IsLanguage(stored) ? stored : std::string();
}

void Start(const std::filesystem::path& localeFolder, const std::string& forced) {
  Current().localeFolder = localeFolder;
  // A forced language is not written to the settings, so the stored choice survives it.
  const std::string language = IsLanguage(forced) ? forced : Resolve(StoredChoice());
  Translation::Use(localeFolder, language);
}

bool Choose(Engine& engine, const std::string& code) {
  const std::string choice = IsLanguage(code) ? code : std::string();
  const bool stored = Settings::SetString(kKey, choice);
  Translation::Use(Current().localeFolder, Resolve(choice));
  // Reloads after the switch, so the scene is built with the new translations, even when storing
  // failed.
  engine.LoadScene(engine.activeScene().name());
  return stored;
}

}  // namespace velmora::LanguageSetting
