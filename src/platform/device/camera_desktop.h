#pragma once

#include <filesystem>

#include "platform/device/camera.h"

namespace velmora {

// The camera on a desktop. Capture from a video device is not built, so
// every request is answered with a cancel at once; the log says why.
class DesktopCamera : public DeviceCamera {
 public:
  explicit DesktopCamera(std::filesystem::path deviceFolder = "/dev") : deviceFolder_(std::move(deviceFolder)) {}

  bool TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) override;

  // Whether a video device (video0, video1, ...) exists in the device folder.
  bool HasVideoDevice() const;

 private:
  std::filesystem::path deviceFolder_;
};

}  // namespace velmora
