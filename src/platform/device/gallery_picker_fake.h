#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/gallery_picker.h"

namespace velmora {

// A gallery for tests and scripted runs: it keeps every request and
// answers only when told to.
class FakeGalleryPicker : public GalleryPicker {
 public:
  struct Request {
    std::string title;
    std::string mime;
  };

  bool GetImageFromGallery(MediaPickCallback callback, const std::string& title, const std::string& mime) override {
    requests.push_back({title, mime});
    pending_ = std::move(callback);
    if (answerAtOnce) Answer(*answerAtOnce);
    return grantPermission;
  }

  // Answers the open request with a path (empty: the player cancelled).
  // Returns false when no request is open.
  bool Answer(const std::string& path) {
    MediaPickCallback callback = std::exchange(pending_, nullptr);
    if (!callback) return false;
    callback(path);
    return true;
  }
  bool pending() const { return static_cast<bool>(pending_); }

  std::vector<Request> requests;
  bool grantPermission = true;
  // When set, every request is answered with this path inside the request.
  std::optional<std::string> answerAtOnce;

 private:
  MediaPickCallback pending_;
};

}  // namespace velmora
