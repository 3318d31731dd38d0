/*
 * Saves pictures as files in album folders. SaveImageToGallery runs Write and turns its exceptions
 * into the onFailed callback, all before it returns. Write checks the names and the data before it
 * touches the disk, creates the album folder if needed, then tries numbered names until one can be
 * created as a new file. The picture counts as saved only after both the writing and the close
 * succeed.
 */
#include "platform/device/gallery_desktop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace velmora {
namespace {

// One path component that cannot lead out of its folder.
bool IsPlainName(const std::string& name) {
  // A zero character would cut the name short at c_str(), so the file opened would not be the one
  // that was checked.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// "image.png" gives "image.png", "image-1.png", "image-2.png", ...
std::string NumberedName(const std::string& fileName, int n) {
  if (n == 0) return fileName;
  const std::filesystem::path name(fileName);
  // The number goes before the last extension only: "trip.tar.gz" with n = 2 gives
  // "trip.tar-2.gz".
  return name.stem().string() + "-" + std::to_string(n) + name.extension().string();
}

// Writes every byte to fd; false on the first failed write.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One write may take fewer bytes than asked: after 600 of 1000, the next call starts at offset
    // 600 and asks for 400.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

DesktopGallery::DesktopGallery(std::filesystem::path picturesFolder) : picturesFolder_(std::move(picturesFolder)) {}

std::filesystem::path DesktopGallery::PicturesFolder() {
  // A relative value is ignored, since it would depend on the folder the program was started from.
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::filesystem::path(home) / "Pictures";
  return {};
}

void DesktopGallery::SaveImageToGallery(std::vector<uint8_t> png, const std::string& album,
                                        const std::string& fileName, SavedCallback onSaved,
                                        FailedCallback onFailed) {
  try {
    Write(png, album, fileName);
  } catch (const std::exception& e) {
    if (onFailed) onFailed(e.what());
    return;
  }
  // Called outside the try block, so an exception thrown by onSaved is not reported as a failed
  // save.
  if (onSaved) onSaved();
}

std::filesystem::path DesktopGallery::Write(const std::vector<uint8_t>& png, const std::string& album,
                                            const std::string& fileName) const {
  if (!IsPlainName(album)) throw std::runtime_error("The album name \"" + album + "\" is not a plain name");
  if (!IsPlainName(fileName)) throw std::runtime_error("The file name \"" + fileName + "\" is not a plain name");
  if (png.empty()) throw std::runtime_error("There is no image to save");
  const std::filesystem::path pictures = picturesFolder_.empty() ? PicturesFolder() : picturesFolder_;
  if (pictures.empty()) throw std::runtime_error("There is no pictures folder (neither XDG_PICTURES_DIR nor HOME)");

  const std::filesystem::path folder = pictures / album;
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("Could not create the album folder \"" + folder.string() + "\": " + ec.message());

  // O_EXCL claims a name only if no file holds it yet, so an earlier
  // picture is never replaced, also by a second save at the same moment.
  for (int n = 0; n < 10000; ++n) {
    const std::filesystem::path path = folder / NumberedName(fileName, n);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a taken name leads to the next number; other errors, such as a missing permission,
    // would hit every name and end the save at once.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) throw std::runtime_error("Could not create \"" + path.string() + "\": " + std::strerror(errno));
    const bool written = WriteAll(fd, png);
    // Kept before close and unlink, which may overwrite errno.
    const int writeError = errno;
    // Some file systems report a failed write only at close, so its result counts as well.
    const bool closed = ::close(fd) == 0;
    if (written && closed) return path;
    ::unlink(path.c_str());  // leave no half-written picture behind
    throw std::runtime_error("Could not write \"" + path.string() + "\": " + std::strerror(written ? errno : writeError));
  }
  // Reached once the plain name and numbers 1 to 9999 are all taken.
  throw std::runtime_error("The album \"" + folder.string() + "\" has no free name left for " + fileName);
}

}  // namespace velmora
