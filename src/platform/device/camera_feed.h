#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/raster.h"
#include "platform/device/video_capture.h"

namespace velmora {

// The live view of a camera: the frames of a video stream, read on a thread
// of its own at the device's pace, the newest one kept for the frame loop to
// show. Polled feeds read instead, without blocking, in each Poll (runs with
// made-up frame time, where a thread's real time would race the frames).
class CameraFeed {
 public:
  CameraFeed(std::unique_ptr<VideoStream> stream, bool background);
  ~CameraFeed();  // stops the reading thread and closes the device
  CameraFeed(const CameraFeed&) = delete;
  CameraFeed& operator=(const CameraFeed&) = delete;

  // A polled feed reads one frame here when one is there; a threaded one
  // does nothing.
  void Poll();
  // Copies the newest frame into `shown` (made on first use) when it is
  // newer than the one taken last, and applies it; returns whether it did.
  bool TakeNewFrame(RasterPtr& shown);
  // Frames the camera delivered so far.
  uint64_t framesDelivered() const;
  // Why the camera stopped giving frames; empty while it gives them.
  std::string failure() const;
  double framesPerSecond() const { return stream_->framesPerSecond(); }

 private:
  void Loop();
  // Reads one frame into the spare raster and makes it the newest; false
  // when there was none to read.
  bool ReadOne();

  std::unique_ptr<VideoStream> stream_;
  Raster reading_;  // only the reading side touches it
  mutable std::mutex mutex_;
  Raster latest_;
  uint64_t delivered_ = 0;
  uint64_t taken_ = 0;
  std::string failure_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: starts after everything it uses exists
};

// Stores a camera frame as a photo file in the temporary folder, for the
// import to decode like any other photo. Returns its path, or empty with
// *error set.
std::string StoreCameraPhoto(const Raster& frame, std::string* error);

}  // namespace velmora
