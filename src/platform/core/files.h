#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// The app's private storage folder: $XDG_DATA_HOME/velmora, by default
// ~/.local/share/velmora. The command line (--data-dir) and tests override it.
namespace DataFolder {
std::filesystem::path Path();
void Override(const std::filesystem::path& path);
void ClearOverride();
}  // namespace DataFolder

// File helpers. Failures are reported by return value; nothing throws.
namespace Files {

bool Exists(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
// Creates the folder and its parents; true when it exists afterwards.
bool CreateDirectory(const std::filesystem::path& path);
// Regular files directly inside the folder, sorted by name; empty when the
// folder is missing.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
std::optional<std::string> ReadAllText(const std::filesystem::path& path);
// Writes to a temporary file in the same folder, flushes and syncs it, then
// renames it over the target, so a crash leaves either the old or the new
// file whole. Returns an error text, empty on success.
std::string WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
std::string WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text);
bool Delete(const std::filesystem::path& path);
// Renames a file that cannot be used to "<name>.damaged-<uuid>" in the same
// folder, so that a later write does not destroy it. Returns the new path,
// or an empty path when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& path);

// Runs after every successful write, delete or move-aside with the path that
// changed; a backend whose files live in memory first (the browser's) uses it
// to copy them to lasting storage. An empty function removes the listener.
using ChangeListener = std::function<void(const std::filesystem::path& changed)>;
void SetChangeListener(ChangeListener listener);

}  // namespace Files
}  // namespace velmora
