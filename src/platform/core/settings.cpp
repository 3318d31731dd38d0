/*
 * Keeps settings as one JSON object that every call reads from disk again, with no copy held
 * between calls. Getters look the key up in what Load returns and fall back to the default.
 * Setters go through Store, which loads the object, changes one key and writes the whole object
 * back.
 */
#include "platform/core/settings.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace velmora::Settings {
namespace {

using Json = nlohmann::json;

// A settings file holds a few small integers; anything larger is damage.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

struct Loaded {
  Json values = Json::object();
  bool damaged = false;     // kept aside before the next write
  bool unreadable = false;  // there but not readable: never replaced
};

Loaded Load() {
  Loaded loaded;
  const auto path = FilePath();
  const Files::FileRead read = Files::ReadFile(path, kMaxFileBytes);
  if (read.outcome == Files::ReadOutcome::Missing) return loaded;
  if (read.outcome == Files::ReadOutcome::Failed) {
    loaded.unreadable = true;
    Log::Warning("Settings file cannot be read (" + read.error + "); using defaults");
    return loaded;
  }
  // With exceptions off, bad JSON parses to a discarded value, which is not an object. So broken
  // text, a valid non-object such as [1] and a read that was not ok all end in the damaged branch.
  Json parsed = read.ok() ? Json::parse(read.text(), nullptr, false) : Json(Json::value_t::discarded);
  if (parsed.is_object()) {
    loaded.values = std::move(parsed);
  } else {
    loaded.damaged = true;
    Log::Warning("Settings file " + path.string() + " is unreadable; using defaults" +
                 (read.ok() ? std::string() : " (" + read.error + ")"));
  }
  return loaded;
}

std::optional<int32_t> IntValue(const Json& values, const std::string& key) {
  const auto it = values.find(key);
  // A value stored as 5.0 or "5" is not an integer to the JSON library and counts as absent.
  if (it == values.end() || !it->is_number_integer()) return std::nullopt;
  // Read as 64 bits first, so that 3000000000 fails the range check instead of wrapping to a
  // negative number.
  const auto value = it->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::filesystem::path FilePath() { return DataFolder::Path() / "settings.json"; }

int32_t GetInt(const std::string& key, int32_t defaultValue) {
  return IntValue(Load().values, key).value_or(defaultValue);
}

// False for a key that holds text, since only integers that fit 32 bits count.
bool HasKey(const std::string& key) { return IntValue(Load().values, key).has_value(); }

std::string GetString(const std::string& key, const std::string& defaultValue) {
  // The named copy must outlive the iterator, which points into it.
  const Json values = Load().values;
  const auto it = values.find(key);
  return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

namespace {

// Writes one value, keeping the others.
bool Store(const std::string& key, Json value) {
  Loaded loaded = Load();
  const auto path = FilePath();
  if (loaded.unreadable) {
    Log::Error("Cannot save settings: " + path.string() + " cannot be read, so it is not replaced");
    return false;
  }
  // Load gave an empty object for a damaged file, so the write below would leave only the new key;
  // the old contents must be moved away first.
  if (loaded.damaged && Files::MoveAside(path).empty()) {
    Log::Error("Cannot save settings: the damaged " + path.string() + " cannot be moved aside");
    return false;
  }
  loaded.values[key] = std::move(value);
  if (!Files::CreateDirectory(path.parent_path())) {
    Log::Error("Cannot create the folder of " + path.string());
    return false;
  }
  if (const std::string error = Files::WriteAllTextAtomic(path, loaded.values.dump()); !error.empty()) {
    Log::Error("Cannot save settings: " + error);
    return false;
  }
  return true;
}

}  // namespace

bool SetInt(const std::string& key, int32_t value) { return Store(key, value); }

bool SetString(const std::string& key, const std::string& value) { return Store(key, value); }

}  // namespace velmora::Settings
