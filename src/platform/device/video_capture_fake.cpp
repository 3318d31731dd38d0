/*
 * Plays a camera from the entries of the devices map, so code written against a V4L2 device can
 * run without one. Open picks the entry that Ioctl, Read and Wait then work on, and they refuse
 * other descriptors than kFd. Read paints a frame straight into the caller's buffer and counts it
 * in frames, which also drives the picture and is not reset by Open. For a paced device Read sets
 * nextFrame_, the time the next frame is due, and Wait sleeps towards it.
 */
#include "platform/device/video_capture_fake.h"

#include <algorithm>
#include <cmath>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <linux/videodev2.h>
#endif

namespace velmora {

std::shared_ptr<FakeVideoDevice> FakeVideoDevice::Landscape(bool paced) {
  auto io = std::make_shared<FakeVideoDevice>();
  io->devices["/dev/video0"] = Device{.width = 320, .height = 240, .padding = 0, .paced = paced};
  io->paint = [](int frame, int x, int y, uint8_t* rgb) {
    // The divisors repeat the width and height of the device set up above; change them together,
    // or the picture no longer fills the frame.
    const float u = static_cast<float>(x) / 320.0f;
    const float t = static_cast<float>(y) / 240.0f;  // 0 at the top
    float r = 110 + 90 * t, g = 165 + 60 * t, b = 235;
    // Frame 0 puts the sun at 0.1 of the width and frame 120 at 0.5; after frame 239 it jumps back
    // to the left.
    const float sunX = 0.1f + 0.8f * static_cast<float>(frame % 240) / 240.0f;
    // The factor 0.75 is 240 / 320: it brings heights to the scale of widths, so the sun is a
    // circle of about 22 pixels radius, not an ellipse.
    if (std::hypot(u - sunX, (t - 0.25f) * 0.75f) < 0.07f) r = 255, g = 225, b = 120;
    const float ridge = 0.55f + 0.1f * std::sin(u * 8.0f + 0.6f);
    // Later layers paint over earlier ones: the ridge hides sky and sun, and the ground hides the
    // ridge. The ridge line stays between 0.45 and 0.65, above the ground at 0.75.
    if (t > ridge) r = 80, g = 95, b = 125;
    if (t > 0.75f) r = 85 + 40 * (t - 0.75f), g = 140, b = 60;
    rgb[0] = static_cast<uint8_t>(std::clamp(r, 0.0f, 255.0f));
    rgb[1] = static_cast<uint8_t>(std::clamp(g, 0.0f, 255.0f));
    rgb[2] = static_cast<uint8_t>(std::clamp(b, 0.0f, 255.0f));
  };
  return io;
}

std::vector<std::string> FakeVideoDevice::Devices(const std::filesystem::path& folder) {
  std::vector<std::string> listed;
  for (const auto& [path, device] : devices) {
    // Compares the direct parent, so "/dev/video0" is listed for "/dev" but not for "/", nor for
    // "/dev/" with its trailing slash.
    if (std::filesystem::path(path).parent_path() == folder) listed.push_back(path);
  }
  return listed;  // the map keeps them sorted
}

int FakeVideoDevice::Open(const std::string& path) {
  // Logged before the lookup, so failed opens appear in calls too.
  calls.push_back("open " + path);
  auto it = devices.find(path);
  if (it == devices.end()) return -1;
  // Points into the map. Adding other devices leaves the entry in place, but erasing this one
  // while it is in use would leave the pointer dangling.
  current_ = &it->second;
  reads_ = 0;
  ++open;
  return kFd;
}

int FakeVideoDevice::Ioctl(int fd, unsigned long request, void* argument) {
  if (fd != kFd || !current_) return -1;
#ifdef __EMSCRIPTEN__
  (void)request;
  (void)argument;
  return -1;
#else
  if (request == VIDIOC_QUERYCAP) {
    auto* caps = static_cast<v4l2_capability*>(argument);
    caps->capabilities = V4L2_CAP_DEVICE_CAPS | (current_->capture ? V4L2_CAP_VIDEO_CAPTURE : V4L2_CAP_VIDEO_OUTPUT);
    caps->device_caps = caps->capabilities & ~V4L2_CAP_DEVICE_CAPS;
    return 0;
  }
  if (request == VIDIOC_S_FMT) {
    auto* format = static_cast<v4l2_format*>(argument);
    calls.push_back("format " + std::to_string(format->fmt.pix.width) + "x" + std::to_string(format->fmt.pix.height));
    // As a driver may, the answer overwrites the requested size with the device's own; the caller
    // has to read the structure back.
    format->fmt.pix.width = static_cast<uint32_t>(current_->width);
    format->fmt.pix.height = static_cast<uint32_t>(current_->height);
    // Row length in bytes with padding: the default device gives 64 * 3 + 8 = 200.
    format->fmt.pix.bytesperline = static_cast<uint32_t>(current_->width * 3 + current_->padding);
    if (!current_->rgb) format->fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    return 0;
  }
  if (request == VIDIOC_G_PARM) {
    auto* parameters = static_cast<v4l2_streamparm*>(argument);
    parameters->parm.capture.timeperframe = {1, static_cast<uint32_t>(current_->framesPerSecond)};
    return 0;
  }
  return -1;
#endif
}

long FakeVideoDevice::Read(int fd, void* buffer, std::size_t size) {
  // The default failReadAt of -1 matches no frame. A failed read does not advance frames, so later
  // reads keep failing as well.
  if (fd != kFd || !current_ || frames == current_->failReadAt) return -1;
  // With readyEvery = 3, reads 1 and 2 return 0 and read 3 goes on. The max keeps a zero from
  // becoming the divisor.
  if (++reads_ % std::max(1, current_->readyEvery) != 0) return 0;  // the next frame is still on its way
  const auto now = std::chrono::steady_clock::now();
  if (current_->paced) {
    if (now < nextFrame_) return 0;
    // Counted from now and not from the missed due time, so a slow reader gets no burst of overdue
    // frames.
    nextFrame_ = now + FrameInterval();
  }
  auto* bytes = static_cast<uint8_t*>(buffer);
  const std::size_t stride = static_cast<std::size_t>(current_->width * 3 + current_->padding);
  // The buffer must hold whole rows, padding included: 200 * 48 = 9600 bytes for the default
  // device.
  if (stride * static_cast<std::size_t>(current_->height) > size) return -1;
  const int frame = frames;
  for (int y = 0; y < current_->height; ++y) {
    for (int x = 0; x < current_->width; ++x) {
      uint8_t* p = bytes + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
      if (paint) {
        paint(frame, x, y, p);
      } else {
        // Values wrap at 256, so frame 256 has the same blue as frame 0.
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(frame);
      }
    }
  }
  ++frames;
  return static_cast<long>(stride * static_cast<std::size_t>(current_->height));
}

std::chrono::steady_clock::duration FakeVideoDevice::FrameInterval() const {
  return std::chrono::microseconds(1'000'000 / std::max(1, current_->framesPerSecond));
}

bool FakeVideoDevice::Wait(int fd, int timeoutMs) {
  if (fd != kFd || !current_) return false;
  if (!current_->paced) return true;  // a frame is always there
  // Sleeps until the frame is due or the timeout is over, whichever comes first; the clock check
  // below tells which it was.
  const auto until = std::min(nextFrame_, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
  std::this_thread::sleep_until(until);
  return std::chrono::steady_clock::now() >= nextFrame_;
}

void FakeVideoDevice::Close(int fd) {
  if (fd == kFd) --open;
}

}  // namespace velmora
