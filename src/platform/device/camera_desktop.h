#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/device/camera.h"
#include "platform/device/video_capture.h"

namespace velmora {

// The camera on a desktop: the first video device (video0, video1, ... in
// the device folder) that can capture. Its live view (OpenFeed) is what the
// game shows; a request without it takes one still frame on a worker
// thread, stores it as a PNG in the temporary folder and answers with its
// path in a later Poll. Without a camera, or when the capture fails, a
// request answers with a cancel and the log says why.
class DesktopCamera : public DeviceCamera {
 public:
  explicit DesktopCamera(std::filesystem::path deviceFolder = "/dev",
                         std::shared_ptr<VideoDeviceIo> io = VideoDeviceIo::Libv4l2(),
                         bool backgroundCapture = true);
  ~DesktopCamera() override;
  DesktopCamera(const DesktopCamera&) = delete;
  DesktopCamera& operator=(const DesktopCamera&) = delete;

  bool TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) override;
  bool HasCamera() const override { return !CaptureDevice().empty(); }
  void Poll() override;
  // The live view of the first capturing device; its frames are read on a
  // thread unless the camera was made without background capture.
  std::unique_ptr<CameraFeed> OpenFeed(std::string* error) override;
  bool LastRequestFailed() const override { return lastFailed_; }

  // Whether a video device (video0, video1, ...) exists in the device folder.
  bool HasVideoDevice() const;
  // The first video device that can capture, or empty.
  std::string CaptureDevice() const;

  static constexpr int kWarmUpFrames = 5;

 private:
  std::filesystem::path deviceFolder_;
  std::shared_ptr<VideoDeviceIo> io_;
  bool backgroundCapture_;
  CameraCallback waiting_;
  std::thread capture_;
  std::mutex mutex_;
  std::optional<std::string> answer_;  // the stored photo, or empty for a failure
  std::string failure_;
  bool lastFailed_ = false;
};

}  // namespace velmora
