#include "platform/device/camera_desktop.h"

#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace velmora {

bool DesktopCamera::HasVideoDevice() const {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(deviceFolder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind("video", 0) == 0) return true;
  }
  return false;
}

bool DesktopCamera::TakePicture(CameraCallback callback, int maxSize, bool saveAsJpeg, PreferredCamera camera) {
  if (!callback) return false;
  Log::Info(HasVideoDevice() ? "Taking photos is not available on the desktop; pick a picture from the gallery"
                             : "No camera found; pick a picture from the gallery");
  callback(std::string());
  return true;
}

}  // namespace velmora
