/*
 * Keeps the on/off choices in memory together with the settings file path they belong to. Current
 * reads the store again only when nothing is kept or that path has changed, while Store replaces
 * the kept copy first and then writes each key.
 */
#include "storage/game_settings.h"

#include <optional>

#include "platform/core/settings.h"

namespace velmora {
namespace {

struct Kept {
  std::filesystem::path file;
  GameSettings settings;
};

std::optional<Kept>& KeptSettings() {
  static std::optional<Kept> kept;
  return kept;
}

bool ReadSwitch(const char* key, bool fallback) { return Settings::GetInt(key, fallback ? 1 : 0) != 0; }

GameSettings Read() {
  GameSettings s;
  // The member's default is the fallback for a missing key; any stored value other than 0 reads as
  // on.
  s.sound = ReadSwitch(GameSettings::kSoundKey, s.sound);
  s.vibration = ReadSwitch(GameSettings::kVibrationKey, s.vibration);
  s.autoNext = ReadSwitch(GameSettings::kAutoNextKey, s.autoNext);
  s.stripes = ReadSwitch(GameSettings::kHighlightKey, s.stripes);
  s.reduceMotion = ReadSwitch(GameSettings::kReduceMotionKey, s.reduceMotion);
  return s;
}

}  // namespace

const GameSettings& GameSettings::Current() {
  std::optional<Kept>& kept = KeptSettings();
  const std::filesystem::path file = Settings::FilePath();
  if (!kept || kept->file != file) kept = Kept{file, Read()};
  return kept->settings;
}

bool GameSettings::Store(const GameSettings& settings) {
  KeptSettings() = Kept{Settings::FilePath(), settings};
  bool ok = Settings::SetInt(kSoundKey, settings.sound ? 1 : 0);
  // The call stands before `&& ok`, so one failed write does not stop the remaining keys from
  // being written.
  ok = Settings::SetInt(kVibrationKey, settings.vibration ? 1 : 0) && ok;
  ok = Settings::SetInt(kAutoNextKey, settings.autoNext ? 1 : 0) && ok;
  ok = Settings::SetInt(kHighlightKey, settings.stripes ? 1 : 0) && ok;
  ok = Settings::SetInt(kReduceMotionKey, settings.reduceMotion ? 1 : 0) && ok;
  return ok;
}

void GameSettings::Forget() { KeptSettings().reset(); }

}  // namespace velmora
