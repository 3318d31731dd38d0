#include "platform/device/camera_desktop.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/frame_wake.h"
#include "platform/core/image_codec.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

std::vector<std::string> VideoDevices(const std::filesystem::path& folder) {
  std::vector<std::string> devices;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind("video", 0) == 0) devices.push_back(it->path().string());
  }
  std::sort(devices.begin(), devices.end());
  return devices;
}

std::filesystem::path NewPhotoPath() {
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         ("velmora-camera-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".png");
}

}  // namespace

DesktopCamera::DesktopCamera(std::filesystem::path deviceFolder, std::shared_ptr<VideoDeviceIo> io)
    : deviceFolder_(std::move(deviceFolder)), io_(std::move(io)) {}

DesktopCamera::~DesktopCamera() {
  if (capture_.joinable()) capture_.join();
}

bool DesktopCamera::HasVideoDevice() const { return !VideoDevices(deviceFolder_).empty(); }

std::string DesktopCamera::CaptureDevice() const {
  if (!io_) return {};
  for (const std::string& device : VideoDevices(deviceFolder_)) {
    if (CanCapture(*io_, device)) return device;
  }
  return {};
}

bool DesktopCamera::TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) {
  if (!callback) return false;
  const std::string device = CaptureDevice();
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
    if (RasterPtr frame = CaptureStill(*io_, device, kWarmUpFrames, &error)) {
      const std::filesystem::path path = NewPhotoPath();
      error = Files::WriteAllBytesAtomic(path, ImageCodec::EncodePng(*frame));
      if (error.empty()) stored = path.string();
    }
    {
      std::lock_guard lock(mutex_);
      answer_ = stored;
      failure_ = error;
    }
    FrameWake::Request();  // a sleeping window picks the answer up now
  });
  return true;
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
  if (CameraCallback callback = std::exchange(waiting_, nullptr)) callback(*answer);
}

}  // namespace velmora
