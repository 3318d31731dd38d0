#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace velmora {

// The persistent key-value settings store (integers and a few short texts): one JSON object in
// "settings.json" of the private storage folder, replaced atomically on
// every write. Reads go to the file each time, so a changed data folder
// (tests, --data-dir) is honoured at once. Nothing throws: a file that
// cannot be read as settings is logged and read as empty, and is kept aside
// under a new name before the next write replaces it.
namespace Settings {

std::filesystem::path FilePath();
int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
// Returns false (and logs why) when the file could not be written.
bool SetInt(const std::string& key, int32_t value);
bool HasKey(const std::string& key);
// A short text setting (the language choice); defaultValue when the key is
// missing or holds no text.
std::string GetString(const std::string& key, const std::string& defaultValue = {});
// Returns false (and logs why) when the file could not be written.
bool SetString(const std::string& key, const std::string& value);

}  // namespace Settings
}  // namespace velmora
