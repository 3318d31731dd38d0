#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/device/camera_feed.h"

namespace velmora {

enum class PreferredCamera { Default, Rear, Front };

// The device's camera: the player takes one photo, which is stored as a file.
// A run provides it to its engine's services; a run without one has no camera.
class DeviceCamera {
 public:
  // Runs once per request with the path of the stored photo, or an empty
  // path when the player cancels. Always on the frame loop's thread.
  using CameraCallback = std::function<void(const std::string& path)>;

  virtual ~DeviceCamera() = default;

  // Asks for one photo no larger than maxSize on a side. The callback may
  // run inside this call or in a later Poll(). Returns whether the request
  // could be made (the platform's permission answer).
  virtual bool TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) = 0;

  // Whether there is a camera to take a photo with; without one a request
  // could only be cancelled, so callers tell the player instead.
  virtual bool HasCamera() const { return true; }
  // Whether the last answered request came back empty because the camera
  // failed (not because the player cancelled).
  virtual bool LastRequestFailed() const { return false; }

  // A live view for the game to show with its own capture and cancel
  // controls, on platforms without a camera screen of their own (a desktop
  // webcam). nullptr when TakePicture brings the platform's screen instead,
  // or when the camera does not start (*error then says why).
  virtual std::unique_ptr<CameraFeed> OpenFeed(std::string* error) {
    (void)error;
    return nullptr;
  }

  // Delivers answers that arrived since the last call (frame loop thread).
  virtual void Poll() {}
};

}  // namespace velmora
