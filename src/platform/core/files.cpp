/*
 * Reads, replaces, moves and deletes files, turning system errors into return values. A write
 * fills a locked temporary file with a unique name, syncs it and renames it over the target; the
 * cleanup relies on that same name pattern and lock to tell an abandoned write from a live one.
 * Files set aside carry a UUID too, checked by the same helper. Successful changes are passed to
 * one process-wide listener, called on the thread that made the change.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/random.h"

namespace velmora {
namespace fs = std::filesystem;

namespace DataFolder {
namespace {
// The function-local static is built on first use, so the override works even during the start-up
// of other globals.
std::optional<fs::path>& OverridePath() {
  static std::optional<fs::path> path;
  return path;
}
}  // namespace

fs::path Path() {
  if (OverridePath()) return *OverridePath();
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "velmora";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "velmora";
  return fs::temp_directory_path() / "velmora";
}

void Override(const fs::path& path) { OverridePath() = path; }
void ClearOverride() { OverridePath().reset(); }

}  // namespace DataFolder

namespace Files {
namespace {
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kAsideMark = ".damaged-";

// Accepts the 8-4-4-4-12 layout in lowercase hex only; an uppercase digit makes the name foreign,
// and cleanup leaves it alone.
bool LooksLikeUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = text[i];
    if (hyphen != (c == '-')) return false;
    if (!hyphen && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

ChangeListener& Listener() {
  static ChangeListener listener;
  return listener;
}

void Changed(const fs::path& path) {
  // Calling an empty std::function would throw, so having no listener is tested first.
  if (Listener()) Listener()(path);
}
}  // namespace

void SetChangeListener(ChangeListener listener) { Listener() = std::move(listener); }

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDirectory(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // The answer comes from looking again, since create_directories also returns false when the
  // folder was already there.
  return fs::is_directory(path, ec);
}

std::vector<fs::path> ListFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // An error while opening or stepping ends the loop, and the files found so far are returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so one entry whose type cannot be read is skipped without ending the
    // loop.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

FileRead ReadFile(const fs::path& path, std::size_t maxBytes) {
  FileRead read;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, because building the message may change errno.
    const int error = errno;
    read.outcome = error == ENOENT || error == ENOTDIR ? ReadOutcome::Missing
                   : error == ENXIO || error == ELOOP  ? ReadOutcome::NotRegular
                                                       : ReadOutcome::Failed;
    read.error = "cannot open " + path.string() + ": " + std::strerror(error);
    return read;
  }
  struct stat info {};
  // The check uses the open descriptor, not the path, so it describes the very file that is read.
  // On failure the outcome keeps its default, Failed.
  if (::fstat(fd, &info) != 0) {
    read.error = "cannot read " + path.string() + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    read.outcome = ReadOutcome::NotRegular;
    read.error = path.string() + " is not a regular file (a folder, a FIFO or a device)";
  } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    read.outcome = ReadOutcome::TooLarge;
    read.error = path.string() + " holds " + std::to_string(info.st_size) + " bytes, more than the " +
                 std::to_string(maxBytes) + " such a file may have";
  } else {
    // Room for one byte more than the file holds: a file that grew since
    // fstat is read on, but never past the limit.
    read.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    bool failed = false;
    while (filled <= maxBytes) {
      // filled is at least 1 and at most maxBytes here, so the buffer really grows and read never
      // gets a zero length, which would look like the end of the file. With a limit of 100 and a
      // file first seen at 60 bytes, the buffer goes from 61 to 101; filling all 101 proves the
      // file too large.
      if (filled == read.bytes.size()) read.bytes.resize(std::min(maxBytes + 1, 2 * filled));
      const ssize_t n = ::read(fd, read.bytes.data() + filled, read.bytes.size() - filled);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read.error = "cannot read " + path.string() + ": " + std::strerror(errno);
        failed = true;
        break;
      }
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    if (!failed && filled > maxBytes) {
      read.outcome = ReadOutcome::TooLarge;
      read.error = path.string() + " grew past the " + std::to_string(maxBytes) + " bytes such a file may have";
    } else if (!failed) {
      read.outcome = ReadOutcome::Read;
      read.bytes.resize(filled);
    }
  }
  ::close(fd);
  // A partial read is dropped, so bytes is filled only when the outcome is Read.
  if (!read.ok()) read.bytes = {};
  return read;
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const fs::path& path, std::size_t maxBytes) {
  FileRead read = ReadFile(path, maxBytes);
  if (!read.ok()) return std::nullopt;
  // The move is spelled out because a member of a local is not moved implicitly on return.
  return std::move(read.bytes);
}

std::optional<std::string> ReadAllText(const fs::path& path, std::size_t maxBytes) {
  const FileRead read = ReadFile(path, maxBytes);
  if (!read.ok()) return std::nullopt;
  return read.text();
}

bool IsTemporaryWriteFile(const fs::path& file) {
  const std::string name = file.filename().string();
  // "." + target name + "." + UUID + ".tmp", as WriteAllBytesAtomic names them.
  constexpr std::size_t kTail = 1 + 36 + kTemporarySuffix.size();
  // The 2 stands for the leading dot and at least one character of the target's name, so the
  // shortest match has 2 + 41 = 43 characters.
  if (name.size() < 2 + kTail || name.front() != '.' || !name.ends_with(kTemporarySuffix)) return false;
  const std::string_view tail = std::string_view(name).substr(name.size() - kTail);
  return tail.front() == '.' && LooksLikeUuid(tail.substr(1, 36));
}

int RemoveStaleTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  for (const fs::path& file : ListFiles(folder)) {
    if (!IsTemporaryWriteFile(file)) continue;
    // A write under way holds its file locked until it is renamed into
    // place; the kernel lets go of the lock when the writer ends, however
    // it ends. So a file that can be locked is a write that will never end.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A file that has vanished meanwhile, or a symbolic link refused by O_NOFOLLOW, is passed
    // over.
    if (fd < 0) continue;
    // LOCK_NB fails at once when a writer holds the lock, and the unlink happens while this lock
    // is still held.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(file.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

std::string WriteAllBytesAtomic(const fs::path& path, std::span<const uint8_t> bytes, const fs::path& tempFolder) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!tempFolder.empty() && !CreateDirectory(tempFolder)) return "cannot create the folder " + tempFolder.string();
  const fs::path temp = (tempFolder.empty() ? folder : tempFolder) /
                        ("." + path.filename().string() + "." + Random::Uuid4() + std::string(kTemporarySuffix));
  // O_EXCL makes the open fail if the name exists, so no other file is ever opened and overwritten
  // here.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp.string() + ": " + std::strerror(errno);
  // Held until the file is renamed into place: the mark of a write under way
  // (RemoveStaleTemporaryFiles). A fresh file of a unique name: never taken.
  ::flock(fd, LOCK_EX | LOCK_NB);
  std::size_t written = 0;
  // write may take only part of the data, so the loop goes on from where it stopped. Empty input
  // skips it and still produces an empty file.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Copied before close and unlink, either of which can change errno.
      const std::string error = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return "cannot write " + path.string() + ": " + error;
    }
    written += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a power loss could leave the
  // target's name on an incomplete file.
  if (::fsync(fd) != 0) {
    const std::string error = std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return "cannot flush " + path.string() + ": " + error;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string error = std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return "cannot replace " + path.string() + ": " + error;
  }
  ::close(fd);  // the data is synced: what close could still report is moot
  // Sync the folder so the rename itself survives a power loss.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to sync the folder is not reported, since the new file is already in place.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  // Reached only after the rename, so the listener never hears of a failed write.
  Changed(path);
  return {};
}

std::string WriteAllTextAtomic(const fs::path& path, const std::string& text) {
  return WriteAllBytesAtomic(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string CheckOutputPath(const fs::path& path) {
  if (path.empty()) return "no output path given";
  struct stat info {};
  // lstat looks at a link itself; stat would follow it and the link test below could never match.
  if (::lstat(path.c_str(), &info) != 0) {
    // A missing parent folder gives ENOENT too, so that case passes here and fails later, when the
    // temporary file is created.
    if (errno == ENOENT) return {};
    return "cannot use " + path.string() + " as output: " + std::strerror(errno);
  }
  if (S_ISREG(info.st_mode)) return {};
  const char* kind = S_ISLNK(info.st_mode)    ? "a symbolic link (name the file itself)"
                     : S_ISDIR(info.st_mode)  ? "a folder"
                     : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                     : S_ISFIFO(info.st_mode) ? "a FIFO"
                     : S_ISSOCK(info.st_mode) ? "a socket"
                                              : "not a regular file";
  return path.string() + " is " + kind + ", not a file that may be replaced";
}

std::string WriteOutputFile(const fs::path& path, std::span<const uint8_t> bytes) {
  if (std::string refused = CheckOutputPath(path); !refused.empty()) return refused;
  return WriteAllBytesAtomic(path, bytes);
}

bool Delete(const fs::path& path) {
  std::error_code ec;
  // remove gives false without an error when nothing was there, and then no change is announced.
  const bool removed = fs::remove(path, ec);
  if (removed) Changed(path);
  return removed;
}

// This holds for the whole process; a write past the limit then returns EFBIG, and
// WriteAllBytesAtomic removes its temporary file and reports it.
void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::string AsideName(const std::string& name) { return name + std::string(kAsideMark) + Random::Uuid4(); }

bool MoveTo(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // rename would silently replace an existing file, hence the test first. symlink_status does not
  // follow links, so even a dangling link counts as occupied. The target needs a folder part: a
  // bare name has an empty parent and returns false.
  if (fs::exists(fs::symlink_status(to, ec)) || !CreateDirectory(to.parent_path())) return false;
  fs::rename(from, to, ec);
  if (ec) return false;
  Changed(from);
  Changed(to);
  return true;
}

fs::path MoveAside(const fs::path& path) {
  const fs::path aside = path.parent_path() / AsideName(path.filename().string());
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return {};
  // Only the old path is announced; the new one reaches the caller as the result.
  Changed(path);
  return aside;
}

bool IsMovedAside(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::size_t mark = name.rfind(kAsideMark);
  // rfind takes the last mark, so a file set aside twice still matches: the text after its first
  // mark would be longer than a UUID.
  return mark != std::string::npos && LooksLikeUuid(std::string_view(name).substr(mark + kAsideMark.size()));
}

}  // namespace Files
}  // namespace velmora
