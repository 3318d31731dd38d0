#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// The few calls a capture makes of a V4L2 video device, so tests can play a
// camera the machine does not have. The desktop's implementation goes
// through libv4l2, which also converts the camera's own pixel format (YUYV,
// MJPEG, ...) to the RGB24 asked for.
class VideoDeviceIo {
 public:
  virtual ~VideoDeviceIo() = default;
  // The video devices (video0, video1, ...) of the device folder, sorted.
  virtual std::vector<std::string> Devices(const std::filesystem::path& folder);
  virtual int Open(const std::string& path) = 0;  // a non-blocking descriptor, or -1
  virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;  // -1 on failure
  // Bytes read; 0 when the next frame is not there yet; -1 on failure.
  virtual long Read(int fd, void* buffer, std::size_t size) = 0;
  // Waits at most timeoutMs for a frame to read; false when none came.
  virtual bool Wait(int fd, int timeoutMs) = 0;
  virtual void Close(int fd) = 0;

  static std::shared_ptr<VideoDeviceIo> Libv4l2();
};

// Whether the device at path opens and can capture video.
bool CanCapture(VideoDeviceIo& io, const std::string& path);

// An open capture device set to RGB frames. Reads never block: the caller
// waits with WaitForFrame (a thread of its own) or simply asks again in a
// later frame. The device closes with the stream.
class VideoStream {
 public:
  enum class ReadResult { Frame, NotYet, Failed };

  // nullptr with *error set when the device cannot be opened, is no camera
  // or gives no RGB frames.
  static std::unique_ptr<VideoStream> Open(std::shared_ptr<VideoDeviceIo> io, const std::string& path,
                                           std::string* error);
  ~VideoStream();
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The frame rate the device reports; 0 when it reports none.
  double framesPerSecond() const { return framesPerSecond_; }
  const std::string& path() const { return path_; }

  // Reads the next frame, when one is there, into `into` (an RGBA32 raster,
  // resized to the frame if need be; bottom row first, opaque) and applies
  // it. Failed also for a raster of another format.
  ReadResult ReadFrame(Raster& into);
  // Waits at most timeoutMs for the next frame.
  bool WaitForFrame(int timeoutMs);

 private:
  VideoStream(std::shared_ptr<VideoDeviceIo> io, std::string path, int fd);

  std::shared_ptr<VideoDeviceIo> io_;
  std::string path_;
  int fd_ = -1;
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  double framesPerSecond_ = 0.0;
  std::vector<uint8_t> buffer_;
};

// One still frame from the device at path, as an RGBA32 raster (bottom row
// first). The first frames of a camera are often dark while it adjusts its
// exposure, so `skipFrames` are read and dropped first. nullptr with *error
// set when the stream cannot open, a read fails or no frame comes within a
// few seconds.
RasterPtr CaptureStill(std::shared_ptr<VideoDeviceIo> io, const std::string& path, int skipFrames,
                       std::string* error);

}  // namespace velmora
