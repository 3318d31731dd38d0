#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/raster.h"

namespace velmora {

// The few calls a still capture makes of a V4L2 video device, so tests can
// play a camera the machine does not have. The desktop's implementation
// goes through libv4l2, which also converts the camera's own pixel format
// (YUYV, MJPEG, ...) to the RGB24 asked for.
class VideoDeviceIo {
 public:
  virtual ~VideoDeviceIo() = default;
  virtual int Open(const std::string& path) = 0;  // a descriptor, or -1
  virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;  // -1 on failure
  virtual long Read(int fd, void* buffer, std::size_t size) = 0;  // bytes read, or -1
  virtual void Close(int fd) = 0;

  static std::shared_ptr<VideoDeviceIo> Libv4l2();
};

// Whether the device at path opens and can capture video.
bool CanCapture(VideoDeviceIo& io, const std::string& path);

// One still frame from the device at path, as an RGBA32 raster (bottom row
// first). The first frames of a camera are often dark while it adjusts its
// exposure, so `skipFrames` are read and dropped first. nullptr with *error
// set when the device cannot be opened, cannot capture RGB frames, or a
// read fails.
RasterPtr CaptureStill(VideoDeviceIo& io, const std::string& path, int skipFrames, std::string* error);

}  // namespace velmora
