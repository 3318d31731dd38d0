#include "platform/device/video_capture.h"

#ifdef __EMSCRIPTEN__

// The browser build has no V4L2 devices: nothing opens, so no camera is found
// and the page's own file chooser takes the photo instead.
namespace velmora {
namespace {

class NoVideoDevices : public VideoDeviceIo {
 public:
  int Open(const std::string&) override { return -1; }
  int Ioctl(int, unsigned long, void*) override { return -1; }
  long Read(int, void*, std::size_t) override { return -1; }
  void Close(int) override {}
};

}  // namespace

std::shared_ptr<VideoDeviceIo> VideoDeviceIo::Libv4l2() { return std::make_shared<NoVideoDevices>(); }

bool CanCapture(VideoDeviceIo&, const std::string&) { return false; }

RasterPtr CaptureStill(VideoDeviceIo&, const std::string&, int, std::string* error) {
  if (error) *error = "no video capture devices in this build";
  return nullptr;
}

}  // namespace velmora

#else

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <cstring>
#include <vector>

namespace velmora {
namespace {

class Libv4l2Io : public VideoDeviceIo {
 public:
  int Open(const std::string& path) override { return v4l2_open(path.c_str(), O_RDWR); }
  int Ioctl(int fd, unsigned long request, void* argument) override { return v4l2_ioctl(fd, request, argument); }
  long Read(int fd, void* buffer, std::size_t size) override { return static_cast<long>(v4l2_read(fd, buffer, size)); }
  void Close(int fd) override { v4l2_close(fd); }
};

// Closes the descriptor when the capture ends, however it ends.
struct OpenDevice {
  VideoDeviceIo& io;
  int fd;
  ~OpenDevice() {
    if (fd >= 0) io.Close(fd);
  }
};

bool HasCaptureCapability(VideoDeviceIo& io, int fd) {
  v4l2_capability caps{};
  if (io.Ioctl(fd, VIDIOC_QUERYCAP, &caps) < 0) return false;
  const uint32_t device = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
  return (device & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

std::shared_ptr<VideoDeviceIo> VideoDeviceIo::Libv4l2() { return std::make_shared<Libv4l2Io>(); }

bool CanCapture(VideoDeviceIo& io, const std::string& path) {
  const OpenDevice device{io, io.Open(path)};
  return device.fd >= 0 && HasCaptureCapability(io, device.fd);
}

RasterPtr CaptureStill(VideoDeviceIo& io, const std::string& path, int skipFrames, std::string* error) {
  const OpenDevice device{io, io.Open(path)};
  if (device.fd < 0) {
    SetError(error, "cannot open the camera " + path);
    return nullptr;
  }
  if (!HasCaptureCapability(io, device.fd)) {
    SetError(error, path + " is not a camera");
    return nullptr;
  }
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = 640;
  format.fmt.pix.height = 480;
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  if (io.Ioctl(device.fd, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
    SetError(error, "the camera " + path + " gives no RGB frames");
    return nullptr;
  }
  const int width = static_cast<int>(format.fmt.pix.width);
  const int height = static_cast<int>(format.fmt.pix.height);
  const std::size_t stride = std::max<std::size_t>(format.fmt.pix.bytesperline, static_cast<std::size_t>(width) * 3);
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    SetError(error, "the camera " + path + " reports a frame size it cannot have");
    return nullptr;
  }
  std::vector<uint8_t> frame(stride * static_cast<std::size_t>(height));
  for (int i = 0; i <= skipFrames; ++i) {
    if (io.Read(device.fd, frame.data(), frame.size()) < static_cast<long>(static_cast<std::size_t>(width) * 3)) {
      SetError(error, "the camera " + path + " gave no picture");
      return nullptr;
    }
  }
  // Frames come top row first; rasters keep the bottom row first.
  RasterPtr raster = Raster::Create(width, height, PixelFormat::RGBA32);
  uint8_t* out = raster->MutableRawBytes().data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = frame.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x, out += 4) {
      std::memcpy(out, in + x * 3, 3);
      out[3] = 255;
    }
  }
  raster->Apply();
  return raster;
}

}  // namespace velmora

#endif  // __EMSCRIPTEN__
