/*
 * Reads RGB24 frames from a V4L2 camera into RGBA32 rasters, with the device calls going through
 * VideoDeviceIo. VideoStream::Open checks that the device captures video, negotiates the format
 * and sizes the buffer, and ReadFrame relies on those values when it flips and widens a frame.
 * CaptureStill loops over ReadFrame and WaitForFrame until it has the picture it wants. The second
 * half is chosen at build time: under Emscripten nothing opens, elsewhere libv4l2 does the work.
 */
#include "platform/device/video_capture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

namespace velmora {

std::vector<std::string> VideoDeviceIo::Devices(const std::filesystem::path& folder) {
  std::vector<std::string> devices;
  std::error_code ec;
  // A missing or unreadable folder sets ec rather than throwing, and the list stays empty.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // At least one digit must follow the prefix: video0 passes, while video and video-cam do not.
    const bool videoNode = name.size() > 5 && name.rfind("video", 0) == 0 &&
                           std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (videoNode) devices.push_back(it->path().string());
  }
  // The order is that of strings, so video10 comes before video2.
  std::sort(devices.begin(), devices.end());
  return devices;
}

VideoStream::VideoStream(std::shared_ptr<VideoDeviceIo> io, std::string path, int fd)
    : io_(std::move(io)), path_(std::move(path)), fd_(fd) {}

VideoStream::~VideoStream() {
  if (fd_ >= 0) io_->Close(fd_);
}

VideoStream::ReadResult VideoStream::ReadFrame(Raster& into) {
  const long read = io_->Read(fd_, buffer_.data(), buffer_.size());
  if (read == 0) return ReadResult::NotYet;
  // Less than one row of pixels is no frame: at width 640 that is under 1920 bytes. The signed
  // comparison also catches the -1 of a failed read.
  if (read < static_cast<long>(static_cast<std::size_t>(width_) * 3)) return ReadResult::Failed;
  if (into.format() != PixelFormat::RGBA32) return ReadResult::Failed;  // a caller's mistake
  if (into.width() != width_ || into.height() != height_) into.Resize(width_, height_);
  // Frames come top row first; rasters keep the bottom row first. A short
  // read (a driver that trims the last row's padding) leaves missing rows
  // as they were.
  const std::size_t rows = std::min<std::size_t>(static_cast<std::size_t>(height_),
                                                 (static_cast<std::size_t>(read) + stride_ - 1) / stride_);
  uint8_t* out = into.MutableRawBytes().data();
  for (int y = 0; y < height_; ++y) {
    const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
    if (row >= rows) {
      // The output must still move on by one raster row, or the rows after it would land in the
      // wrong place.
      out += static_cast<std::size_t>(width_) * 4;
      continue;
    }
    // Input rows are stride_ bytes apart, which can be more than width * 3 when the driver pads
    // them.
    const uint8_t* in = buffer_.data() + row * stride_;
    for (int x = 0; x < width_; ++x, out += 4) {
      std::memcpy(out, in + x * 3, 3);
      out[3] = 255;
    }
  }
  into.Apply();
  return ReadResult::Frame;
}

bool VideoStream::WaitForFrame(int timeoutMs) { return io_->Wait(fd_, timeoutMs); }

RasterPtr CaptureStill(std::shared_ptr<VideoDeviceIo> io, const std::string& path, int skipFrames,
                       std::string* error) {
  const std::unique_ptr<VideoStream> stream = VideoStream::Open(std::move(io), path, error);
  if (!stream) return nullptr;
  RasterPtr frame = Raster::Create(stream->width(), stream->height(), PixelFormat::RGBA32);
  // One limit for all the frames together, checked only when no frame is ready.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // With skipFrames at 2 three frames are read, each over the one before, and the third is
  // returned.
  for (int taken = 0; taken <= skipFrames;) {
    switch (stream->ReadFrame(*frame)) {
      case VideoStream::ReadResult::Frame:
        ++taken;
        break;
      case VideoStream::ReadResult::NotYet:
        if (std::chrono::steady_clock::now() > giveUp) {
          if (error) *error = "the camera " + path + " sent no picture in time";
          return nullptr;
        }
        stream->WaitForFrame(100);
        break;
      case VideoStream::ReadResult::Failed:
        if (error) *error = "the camera " + path + " gave no picture";
        return nullptr;
    }
  }
  return frame;
}

}  // namespace velmora

#ifdef __EMSCRIPTEN__

// The browser build has no V4L2 devices: nothing opens, so no camera is found
// and the page's own file chooser takes the photo instead.
namespace velmora {
namespace {

class NoVideoDevices : public VideoDeviceIo {
 public:
  std::vector<std::string> Devices(const std::filesystem::path&) override { return {}; }
  int Open(const std::string&) override { return -1; }
  int Ioctl(int, unsigned long, void*) override { return -1; }
  long Read(int, void*, std::size_t) override { return -1; }
  bool Wait(int, int) override { return false; }
  void Close(int) override {}
};

}  // namespace

std::shared_ptr<VideoDeviceIo> VideoDeviceIo::Libv4l2() { return std::make_shared<NoVideoDevices>(); }

bool CanCapture(VideoDeviceIo&, const std::string&) { return false; }

std::unique_ptr<VideoStream> VideoStream::Open(std::shared_ptr<VideoDeviceIo>, const std::string&,
                                               std::string* error) {
  if (error) *error = "no video capture devices in this build";
  return nullptr;
}

}  // namespace velmora

#else

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>

#include <cerrno>

namespace velmora {
namespace {

class Libv4l2Io : public VideoDeviceIo {
 public:
  // O_NONBLOCK makes a read without a frame fail with EAGAIN, which Read turns into 0.
  int Open(const std::string& path) override { return v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK); }
  int Ioctl(int fd, unsigned long request, void* argument) override { return v4l2_ioctl(fd, request, argument); }
  long Read(int fd, void* buffer, std::size_t size) override {
    const long read = static_cast<long>(v4l2_read(fd, buffer, size));
    if (read < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    return read;
  }
  bool Wait(int fd, int timeoutMs) override {
    pollfd wanted{fd, POLLIN, 0};
    // poll also returns a positive count for errors and hang-ups, so POLLIN itself is tested.
    return poll(&wanted, 1, timeoutMs) > 0 && (wanted.revents & POLLIN) != 0;
  }
  void Close(int fd) override { v4l2_close(fd); }
};

// Closes the descriptor unless a stream took it over.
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
  // capabilities covers the whole physical device, device_caps only the node that was opened. One
  // camera can have several nodes, and not each of them captures video.
  const uint32_t device = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
  return (device & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

// The device's frame interval as a rate; 0 when it does not say.
double FramesPerSecond(VideoDeviceIo& io, int fd) {
  v4l2_streamparm parameters{};
  parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (io.Ioctl(fd, VIDIOC_G_PARM, &parameters) < 0) return 0.0;
  // The interval is in seconds per frame, so 1/30 gives 30.0; a zero numerator would divide by
  // zero.
  const v4l2_fract interval = parameters.parm.capture.timeperframe;
  return interval.numerator > 0 ? static_cast<double>(interval.denominator) / interval.numerator : 0.0;
}

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

std::shared_ptr<VideoDeviceIo> VideoDeviceIo::Libv4l2() { return std::make_shared<Libv4l2Io>(); }

bool CanCapture(VideoDeviceIo& io, const std::string& path) {
  // The guard closes the descriptor on return, so the probe leaves nothing open.
  const OpenDevice device{io, io.Open(path)};
  return device.fd >= 0 && HasCaptureCapability(io, device.fd);
}

std::unique_ptr<VideoStream> VideoStream::Open(std::shared_ptr<VideoDeviceIo> io, const std::string& path,
                                               std::string* error) {
  OpenDevice device{*io, io->Open(path)};
  if (device.fd < 0) {
    SetError(error, "cannot open the camera " + path);
    return nullptr;
  }
  if (!HasCaptureCapability(*io, device.fd)) {
    SetError(error, path + " is not a camera");
    return nullptr;
  }
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = 640;
  format.fmt.pix.height = 480;
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  // A driver may change the requested values and still report success, so the pixel format is
  // checked again and the size is read back below instead of assuming 640 by 480.
  if (io->Ioctl(device.fd, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
    SetError(error, "the camera " + path + " gives no RGB frames");
    return nullptr;
  }
  const int width = static_cast<int>(format.fmt.pix.width);
  const int height = static_cast<int>(format.fmt.pix.height);
  // Checked before the buffer is sized from these values; an unsigned size too large for int turns
  // negative and fails here too.
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    SetError(error, "the camera " + path + " reports a frame size it cannot have");
    return nullptr;
  }
  const double rate = FramesPerSecond(*io, device.fd);
  // The exchange leaves -1 in the guard, so from here on only the stream closes the descriptor.
  // Each earlier return leaves that to the guard.
  std::unique_ptr<VideoStream> stream(new VideoStream(io, path, std::exchange(device.fd, -1)));
  stream->width_ = width;
  stream->height_ = height;
  // A driver may report 0 or too few bytes per line; the row's own pixels are the least that
  // ReadFrame needs, 1920 bytes at width 640.
  stream->stride_ = std::max<std::size_t>(format.fmt.pix.bytesperline, static_cast<std::size_t>(width) * 3);
  stream->framesPerSecond_ = rate;
  stream->buffer_.resize(stream->stride_ * static_cast<std::size_t>(height));
  return stream;
}

}  // namespace velmora

#endif  // __EMSCRIPTEN__
