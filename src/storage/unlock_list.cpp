#include "storage/unlock_list.h"

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace velmora::UnlockList {
namespace {

using Json = nlohmann::json;

bool IsArrayOfStrings(const Json& json) {
  if (!json.is_array()) return false;
  for (const auto& item : json)
    if (!item.is_string()) return false;
  return true;
}

}  // namespace

std::vector<std::string> Load(const std::filesystem::path& file) {
  if (!Files::Exists(file)) return {};
  const auto text = Files::ReadAllText(file);
  const Json json = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
  if (IsArrayOfStrings(json)) return json.get<std::vector<std::string>>();

  const auto aside = Files::MoveAside(file);
  Log::Error("The unlock list " + file.string() + " is damaged; starting with an empty list" +
             (aside.empty() ? std::string(" (it could not be renamed)") : "; the old file is kept as " + aside.string()));
  return {};
}

std::string Serialize(const std::vector<std::string>& ids) { return Json(ids).dump(); }

bool Save(const std::filesystem::path& file, const std::vector<std::string>& ids) {
  std::string text;
  try {
    text = Serialize(ids);
  } catch (const Json::exception& e) {
    Log::Error(std::string("Cannot save the unlock list: ") + e.what());
    return false;
  }
  if (file.has_parent_path() && !Files::CreateDirectory(file.parent_path())) {
    Log::Error("Cannot save the unlock list: no folder " + file.parent_path().string());
    return false;
  }
  if (const std::string error = Files::WriteAllTextAtomic(file, text); !error.empty()) {
    Log::Error("Cannot save the unlock list: " + error);
    return false;
  }
  return true;
}

}  // namespace velmora::UnlockList
