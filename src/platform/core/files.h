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
// True for the name of a temporary file that WriteAllBytesAtomic makes.
bool IsTemporaryWriteFile(const std::filesystem::path& file);
// Removes the temporary files of writes that never finished: those in the
// folder that no write holds locked (a write under way, of this run or of
// another process, holds its file locked until it is renamed into place;
// a writer that was killed holds nothing). Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
// How reading a file ended.
enum class ReadOutcome {
  Read,        // the whole file is in bytes
  Missing,     // nothing at the path
  NotRegular,  // a folder, a FIFO, a device or a socket: never read
  TooLarge,    // larger than the reader's limit: not read
  Failed,      // it exists but could not be read (permission, I/O error, busy)
};

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Failed;
  std::vector<uint8_t> bytes;
  std::string error;  // why it was not read, for the log; empty when it was

  bool ok() const { return outcome == ReadOutcome::Read; }
  // There is something at the path that no reader can use: as good as damaged.
  bool unusable() const { return outcome == ReadOutcome::NotRegular || outcome == ReadOutcome::TooLarge; }
  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Reads a whole regular file of at most maxBytes. The file is opened without
// blocking (a FIFO never waits for a writer) and checked before a byte is
// read, so a device, a FIFO or a huge sparse file costs no time or memory.
FileRead ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

// The default limit of the two helpers below, for files of no particular kind.
inline constexpr std::size_t kAnyFileLimit = std::size_t{256} << 20;
// ReadFile with a limit; nullopt whenever it did not read the file.
std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path,
                                                 std::size_t maxBytes = kAnyFileLimit);
std::optional<std::string> ReadAllText(const std::filesystem::path& path, std::size_t maxBytes = kAnyFileLimit);
// Writes to a temporary file, flushes and syncs it, then renames it over the
// target, so a crash leaves either the old or the new file whole. The
// temporary file is made in tempFolder (which must be on the target's file
// system; created when missing), or beside the target when it is empty.
// Returns an error text, empty on success.
std::string WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                const std::filesystem::path& tempFolder = {});
std::string WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text);
// Outputs that a person names (a command's -o, a script's shot): what may
// stand at the path already is nothing or a regular file, which is then
// replaced whole. Anything else is refused and left alone: a folder, a
// device (writing there as root would replace /dev/null), a FIFO, a socket,
// and a symbolic link, which is neither followed nor replaced.
// Empty when the path may be written; otherwise why not, naming the path.
std::string CheckOutputPath(const std::filesystem::path& path);
// CheckOutputPath, then WriteAllBytesAtomic. Returns an error text.
std::string WriteOutputFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// One line for usage texts that states the rule above.
inline constexpr const char* kOutputPathRule =
    "an output path may be a new file or a regular file, which is replaced; a folder, device, FIFO or symbolic "
    "link is refused";
bool Delete(const std::filesystem::path& path);
// A file size limit (ulimit -f) makes the kernel kill a process that writes
// past it; with the signal ignored, the write fails instead and is reported
// like a full disk. The app calls this once at start.
void IgnoreFileSizeLimitSignal();
// Renames a file that cannot be used to "<name>.damaged-<uuid>" in the same
// folder, so that a later write does not destroy it. Returns the new path,
// or an empty path when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& path);
// True for the name of a file that MoveAside made.
bool IsMovedAside(const std::filesystem::path& file);
// The name MoveAside gives a file: "<name>.damaged-<uuid>".
std::string AsideName(const std::string& name);
// Moves a file to a path where nothing is yet, creating its folder; false
// when something is there already or the rename fails. A rename inside one
// file system is atomic: the file is at one place or the other, never lost.
bool MoveTo(const std::filesystem::path& from, const std::filesystem::path& to);

// Runs after every successful write, delete or move-aside with the path that
// changed; a backend whose files live in memory first (the browser's) uses it
// to copy them to lasting storage. An empty function removes the listener.
using ChangeListener = std::function<void(const std::filesystem::path& changed)>;
void SetChangeListener(ChangeListener listener);

}  // namespace Files
}  // namespace velmora
