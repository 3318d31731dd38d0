#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::UnlockList {

// The IDs stored in the unlock file; empty when there is no file. A file that
// is not a JSON array of strings is logged, renamed aside (so the next save
// does not destroy it) and read as empty.
std::vector<std::string> Load(const std::filesystem::path& file);

// The list as compact JSON: ["a","b"], no whitespace, no trailing newline.
// Throws nlohmann::json::type_error for an ID that is not valid UTF-8.
std::string Serialize(const std::vector<std::string>& ids);

// Replaces the file with the whole list. Returns false (and logs why) when
// it could not be written.
bool Save(const std::filesystem::path& file, const std::vector<std::string>& ids);

}  // namespace velmora::UnlockList
