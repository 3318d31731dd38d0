#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::UnlockList {

// The most bytes an unlock file may hold: some ten thousand IDs.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 10;

struct Loaded {
  std::vector<std::string> ids;
  // The file is there but could not be read (permission, I/O error). It is
  // left in place and must not be replaced while it cannot be read.
  bool unreadable = false;
};

// The IDs stored in the unlock file; empty when there is no file. A file that
// is not a JSON array of strings (or no regular file, or too large) is
// logged, renamed aside (so the next save does not destroy it) and read as
// empty. A file that cannot be read is logged and left where it is.
Loaded Load(const std::filesystem::path& file);

// The list as compact JSON: ["a","b"], no whitespace, no trailing newline.
// Throws nlohmann::json::type_error for an ID that is not valid UTF-8.
std::string Serialize(const std::vector<std::string>& ids);

// Replaces the file with the whole list. Returns false (and logs why) when
// it could not be written.
bool Save(const std::filesystem::path& file, const std::vector<std::string>& ids);

}  // namespace velmora::UnlockList
