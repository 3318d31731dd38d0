#pragma once

#include <string>
#include <vector>

#include "platform/device/gallery.h"

namespace velmora {

// A gallery for tests and headless runs: it keeps every request in memory
// and answers it at once the way it is told to.
class FakeGallery : public Gallery {
 public:
  enum class Outcome {
    Saved,   // reports the picture as kept
    Failed,  // reports that it could not be written
    Silent,  // reports nothing, like a refused permission
  };
  struct Request {
    std::vector<uint8_t> png;
    std::string album;
    std::string fileName;
  };

  Outcome outcome = Outcome::Saved;
  bool keepsAlbums = true;  // false: downloads, as the browser's does
  std::string failureReason = "The album cannot be written";
  std::vector<Request> requests;

  void SaveImageToGallery(std::vector<uint8_t> png, const std::string& album, const std::string& fileName,
                          SavedCallback onSaved, FailedCallback onFailed) override {
    requests.push_back({std::move(png), album, fileName});
    if (outcome == Outcome::Saved && onSaved) onSaved();
    if (outcome == Outcome::Failed && onFailed) onFailed(failureReason);
  }
  bool KeepsAlbums() const override { return keepsAlbums; }
};

}  // namespace velmora
