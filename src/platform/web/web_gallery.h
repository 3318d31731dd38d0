#pragma once

#include "platform/device/gallery.h"

namespace velmora {

// The browser has no photo album a page may write to: a picture saved to
// the gallery is downloaded as its PNG file, which phones' browsers offer to
// keep with the photos.
class WebGallery : public Gallery {
 public:
  void SaveImageToGallery(std::vector<uint8_t> png, const std::string& album, const std::string& fileName,
                          SavedCallback onSaved, FailedCallback onFailed) override;
  bool KeepsAlbums() const override { return false; }
};

}  // namespace velmora
