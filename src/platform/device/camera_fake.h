#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/camera.h"

namespace velmora {

// A camera for tests and scripted runs: it keeps every request and answers
// only when told to.
class FakeCamera : public DeviceCamera {
 public:
  struct Request {
    int maxSize = 0;
    bool saveAsJpeg = false;
    PreferredCamera camera = PreferredCamera::Default;
  };

  bool TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) override {
    requests.push_back({maxSize, saveAsJpeg, camera});
    pending_ = std::move(callback);
    if (answerAtOnce) Answer(*answerAtOnce);
    return grantPermission;
  }

  // Answers the open request with a path (empty: the player cancelled).
  // Returns false when no request is open.
  bool Answer(const std::string& path) {
    CameraCallback callback = std::exchange(pending_, nullptr);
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
  CameraCallback pending_;
};

}  // namespace velmora
