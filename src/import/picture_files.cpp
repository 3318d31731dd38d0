/*
 * Finds picture files directly inside the given folders, without going into subfolders, and
 * returns them newest first, up to a limit. Files that cannot be checked or dated are left out,
 * and an error while reading a folder ends only that folder's listing.
 */
#include "import/picture_files.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include "platform/device/gallery_desktop.h"

namespace velmora {
namespace {

bool IsPictureName(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // tolower needs an unsigned char value; a negative char would be undefined.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

std::vector<std::filesystem::path> ListPictureFiles(const std::vector<std::filesystem::path>& folders,
                                                    std::size_t limit) {
  struct Found {
    std::filesystem::file_time_type time;
    std::filesystem::path path;
  };
  std::vector<Found> found;
  std::set<std::filesystem::path> seen;
  for (const std::filesystem::path& folder : folders) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    // Compared in canonical form, so a folder given twice under different spellings is listed
    // once.
    if (ec || !seen.insert(canonical).second) continue;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileError;
      // symlink_status: a link is not followed to a FIFO or a device.
      if (!std::filesystem::is_regular_file(it->symlink_status(fileError)) || !IsPictureName(it->path())) continue;
      const auto time = it->last_write_time(fileError);
      if (!fileError) found.push_back({time, it->path()});
    }
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    // Equal times fall back to the path, so ties have a fixed order.
    return a.time != b.time ? a.time > b.time : a.path < b.path;
  });
  std::vector<std::filesystem::path> paths;
  // The limit applies after sorting, so it drops the oldest files.
  for (std::size_t i = 0; i < found.size() && i < limit; ++i) paths.push_back(found[i].path);
  return paths;
}

std::vector<std::filesystem::path> PictureFolders() {
  std::vector<std::filesystem::path> folders;
  if (const std::filesystem::path pictures = DesktopGallery::PicturesFolder(); !pictures.empty())
    folders.push_back(pictures);
  // A relative HOME is ignored, as it would depend on the working directory.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') folders.emplace_back(home);
  return folders;
}

}  // namespace velmora
