#pragma once

#include <filesystem>

#include "platform/device/gallery.h"

namespace velmora {

// The desktop's stand-in for the photo gallery: an album is a folder under
// the user's pictures folder, and a save never replaces an earlier file
// (image.png, then image-1.png, image-2.png, ...).
class DesktopGallery : public Gallery {
 public:
  // `picturesFolder` empty: PicturesFolder() at the time of each save.
  explicit DesktopGallery(std::filesystem::path picturesFolder = {});

  // $XDG_PICTURES_DIR when set to an absolute path, otherwise ~/Pictures;
  // empty when neither is known.
  static std::filesystem::path PicturesFolder();

  // Writes at once, then reports through onSaved or onFailed.
  void SaveImageToGallery(std::vector<uint8_t> png, const std::string& album, const std::string& fileName,
                          SavedCallback onSaved, FailedCallback onFailed) override;

  // Writes the bytes into a new file of the album and returns its path.
  // Album and file name must each be one plain name (no folders, not "."
  // or ".."). Throws std::runtime_error with the reason.
  std::filesystem::path Write(const std::vector<uint8_t>& png, const std::string& album,
                              const std::string& fileName) const;

 private:
  std::filesystem::path picturesFolder_;
};

}  // namespace velmora
