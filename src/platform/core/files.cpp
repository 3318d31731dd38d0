#include "platform/core/files.h"

#include <fcntl.h>
#include <unistd.h>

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
std::optional<fs::path>& OverridePath() {
  static std::optional<fs::path> path;
  return path;
}
}  // namespace

fs::path Path() {
  if (OverridePath()) return *OverridePath();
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
ChangeListener& Listener() {
  static ChangeListener listener;
  return listener;
}

void Changed(const fs::path& path) {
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
  return fs::is_directory(path, ec);
}

std::vector<fs::path> ListFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Reading a folder opens fine but throws from the stream buffer.
  try {
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> ReadAllText(const fs::path& path) {
  auto bytes = ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::string WriteAllBytesAtomic(const fs::path& path, std::span<const uint8_t> bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const fs::path temp = folder / ("." + path.filename().string() + "." + Random::Uuid4() + ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp.string() + ": " + std::strerror(errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string error = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return "cannot write " + path.string() + ": " + error;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string error = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot flush " + path.string() + ": " + error;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string error = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot replace " + path.string() + ": " + error;
  }
  // Sync the folder so the rename itself survives a power loss.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  Changed(path);
  return {};
}

std::string WriteAllTextAtomic(const fs::path& path, const std::string& text) {
  return WriteAllBytesAtomic(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Delete(const fs::path& path) {
  std::error_code ec;
  const bool removed = fs::remove(path, ec);
  if (removed) Changed(path);
  return removed;
}

fs::path MoveAside(const fs::path& path) {
  fs::path aside = path;
  aside += ".damaged-" + Random::Uuid4();
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return {};
  Changed(path);
  return aside;
}

}  // namespace Files
}  // namespace velmora
