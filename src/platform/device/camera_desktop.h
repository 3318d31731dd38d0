#pragma once

#include <filesystem>

#include "platform/device/camera.h"

namespace velmora {

// The camera on a desktop. Capture from a video device is not built, so it
// reports no camera, and a request is answered with a cancel at once.
class DesktopCamera : public DeviceCamera {
 public:
  explicit DesktopCamera(std::filesystem::path deviceFolder = "/dev") : deviceFolder_(std::move(deviceFolder)) {}

  bool TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) override;

  bool HasCamera() const override { return false; }

  // Whether a video device (video0, video1, ...) exists in the device folder.
  bool HasVideoDevice() const;

 private:
  std::filesystem::path deviceFolder_;
};

}  // namespace velmora
