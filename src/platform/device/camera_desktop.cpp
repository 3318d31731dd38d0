/*
 * Takes still photos on a worker thread and hands the answers to the frame loop. TakePicture
 * stores the callback and starts the worker, which leaves its result under the mutex; Poll
 * collects it, joins the worker and runs the callback. The worker never touches the callback, so
 * that needs no lock.
 */
#include "platform/device/camera_desktop.h"

#include <string>
#include <utility>

#include "platform/core/frame_wake.h"
#include "platform/core/log.h"

namespace velmora {

DesktopCamera::DesktopCamera(std::filesystem::path deviceFolder, std::shared_ptr<VideoDeviceIo> io,
                             bool backgroundCapture)
    : deviceFolder_(std::move(deviceFolder)), io_(std::move(io)), backgroundCapture_(backgroundCapture) {}

DesktopCamera::~DesktopCamera() {
  // The worker uses this object's members, and destroying a joinable std::thread ends the program,
  // so the destructor waits for a running capture.
  if (capture_.joinable()) capture_.join();
}

bool DesktopCamera::HasVideoDevice() const { return io_ && !io_->Devices(deviceFolder_).empty(); }

std::string DesktopCamera::CaptureDevice() const {
  if (!io_) return {};
  for (const std::string& device : io_->Devices(deviceFolder_)) {
    if (CanCapture(*io_, device)) return device;
  }
  return {};
}

bool DesktopCamera::TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) {
  if (!callback) return false;
  const std::string device = CaptureDevice();
  // A callback still in waiting_ means that an earlier request has not been answered by Poll yet.
  // The new request is cancelled at once, inside this call, and the earlier one goes on.
  if (device.empty() || waiting_) {
    Log::Info(device.empty() ? "No camera found; pick a picture from the gallery" : "The camera is busy");
    callback(std::string());
    return true;
  }
  if (capture_.joinable()) capture_.join();
  waiting_ = std::move(callback);
  capture_ = std::thread([this, device] {
    std::string error;
    std::string stored;
    if (RasterPtr frame = CaptureStill(io_, device, kWarmUpFrames, &error)) stored = StoreCameraPhoto(*frame, &error);
    {
      std::lock_guard lock(mutex_);
      // Set after a failure too: an empty string means finished without a photo, while nullopt
      // means there is no answer yet.
      answer_ = stored;
      failure_ = error;
    }
    FrameWake::Request();  // a sleeping window picks the answer up now
  });
  return true;
}

std::unique_ptr<CameraFeed> DesktopCamera::OpenFeed(std::string* error) {
  const std::string device = CaptureDevice();
  if (device.empty()) {
    if (error) *error = "no camera found";
    return nullptr;
  }
  std::unique_ptr<VideoStream> stream = VideoStream::Open(io_, device, error);
  if (!stream) return nullptr;
  return std::make_unique<CameraFeed>(std::move(stream), backgroundCapture_);
}

void DesktopCamera::Poll() {
  std::optional<std::string> answer;
  std::string failure;
  {
    std::lock_guard lock(mutex_);
    answer = std::exchange(answer_, std::nullopt);
    failure = std::exchange(failure_, std::string());
  }
  if (!answer) return;
  if (capture_.joinable()) capture_.join();
  lastFailed_ = !failure.empty();
  if (lastFailed_) Log::Warning("The camera took no photo: " + failure);
  // The callback leaves waiting_ before it runs, and the lock is already released, so it may call
  // TakePicture again without being told the camera is busy.
  if (CameraCallback callback = std::exchange(waiting_, nullptr)) callback(*answer);
}

}  // namespace velmora
