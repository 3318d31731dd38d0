/*
 * Keeps a list of string IDs in one JSON file, which Save rewrites as a whole. Load tells three
 * troubles apart: a missing file is an empty list, an unreadable one is left alone and flagged,
 * and a damaged one is renamed aside. Save does not know about the unreadable flag, so callers
 * must check it before they save.
 */
#include "storage/unlock_list.h"

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace velmora::UnlockList {
namespace {

using Json = nlohmann::json;

// A failed parse yields a discarded value, which is no array and so fails here too; an empty array
// passes.
bool IsArrayOfStrings(const Json& json) {
  if (!json.is_array()) return false;
  for (const auto& item : json)
    if (!item.is_string()) return false;
  return true;
}

}  // namespace

Loaded Load(const std::filesystem::path& file) {
  const Files::FileRead read = Files::ReadFile(file, kMaxFileBytes);
  if (read.outcome == Files::ReadOutcome::Missing) return {};
  if (read.outcome == Files::ReadOutcome::Failed) {
    Log::Error("The unlock list cannot be read (" + read.error +
               "); it is kept as it is, and unlocks of this run are not saved until it reads again");
    return {.ids = {}, .unreadable = true};
  }
  // The false argument makes parse return a discarded value instead of throwing, so bad JSON and
  // unusable files share the path below.
  const Json json = read.ok() ? Json::parse(read.text(), nullptr, false) : Json(Json::value_t::discarded);
  if (IsArrayOfStrings(json)) return {.ids = json.get<std::vector<std::string>>(), .unreadable = false};

  const auto aside = Files::MoveAside(file);
  Log::Error("The unlock list " + file.string() + " is damaged" + (read.ok() ? "" : " (" + read.error + ")") +
             "; starting with an empty list" +
             (aside.empty() ? std::string(" (it could not be renamed, so it is not replaced)")
                            : "; the old file is kept as " + aside.string()));
  // If the rename failed, the damaged file is still in place, and the flag marks it as not to be
  // replaced.
  return {.ids = {}, .unreadable = aside.empty()};
}

std::string Serialize(const std::vector<std::string>& ids) { return Json(ids).dump(); }

bool Save(const std::filesystem::path& file, const std::vector<std::string>& ids) {
  std::string text;
  try {
    // Serialized before the disk is touched, so an ID that is not valid UTF-8 leaves the old file
    // as it was.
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
