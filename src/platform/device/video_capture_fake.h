#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/video_capture.h"

namespace velmora {

// A camera played in memory, for tests and scripted runs: it answers the
// capability, format and frame-rate calls as a V4L2 driver would and films
// frames that change with every frame. Its devices are listed by their full
// paths; a folder holds those whose paths lie in it.
class FakeVideoDevice : public VideoDeviceIo {
 public:
  struct Device {
    bool capture = true;
    bool rgb = true;
    int width = 64;
    int height = 48;
    int padding = 8;        // bytes after each row
    int failReadAt = -1;    // the frame whose read fails, counting from 0
    int readyEvery = 1;     // one read in this many finds a frame, the others none yet
    int framesPerSecond = 30;
    bool paced = false;     // frames come at framesPerSecond in real time (threaded readers)
  };
  // The RGB bytes of pixel (x, y) of a frame, top row first. The default
  // names the pixel: r = x, g = y, b = the frame's number.
  using Painter = std::function<void(int frame, int x, int y, uint8_t* rgb)>;

  std::map<std::string, Device> devices;
  Painter paint;
  std::vector<std::string> calls;  // opens and format requests, in order
  std::atomic<int> frames{0};      // frames filmed so far
  std::atomic<int> open{0};        // descriptors not closed yet

  // A 320 x 240 camera at /dev/video0 filming a landscape whose sun moves
  // across the sky, for runs on machines without a camera; `paced` as in
  // Device (a window's threaded reader wants it, a headless run does not).
  static std::shared_ptr<FakeVideoDevice> Landscape(bool paced);

  std::vector<std::string> Devices(const std::filesystem::path& folder) override;
  int Open(const std::string& path) override;
  int Ioctl(int fd, unsigned long request, void* argument) override;
  long Read(int fd, void* buffer, std::size_t size) override;
  bool Wait(int fd, int timeoutMs) override;
  void Close(int fd) override;

 private:
  static constexpr int kFd = 7;
  std::chrono::steady_clock::duration FrameInterval() const;
  Device* current_ = nullptr;
  int reads_ = 0;
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace velmora
