#include "platform/core/settings.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace velmora::Settings {
namespace {

using Json = nlohmann::json;

struct Loaded {
  Json values = Json::object();
  bool damaged = false;
};

Loaded Load() {
  Loaded loaded;
  const auto path = FilePath();
  if (!Files::Exists(path)) return loaded;
  const auto text = Files::ReadAllText(path);
  Json parsed = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
  if (parsed.is_object()) {
    loaded.values = std::move(parsed);
  } else {
    loaded.damaged = true;
    Log::Warning("Settings file " + path.string() + " is unreadable; using defaults");
  }
  return loaded;
}

std::optional<int32_t> IntValue(const Json& values, const std::string& key) {
  const auto it = values.find(key);
  if (it == values.end() || !it->is_number_integer()) return std::nullopt;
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

bool HasKey(const std::string& key) { return IntValue(Load().values, key).has_value(); }

bool SetInt(const std::string& key, int32_t value) {
  Loaded loaded = Load();
  const auto path = FilePath();
  if (loaded.damaged) Files::MoveAside(path);
  loaded.values[key] = value;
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

}  // namespace velmora::Settings
