/*
 * Keeps the newest picture of a video stream ready for the frame loop. ReadOne fills reading_,
 * swaps it with latest_ under mutex_ and raises delivered_; TakeNewFrame copies latest_ out once
 * that count has moved. Reading is done either by the thread in Loop or by Poll, not both, and
 * ends for good once failure_ is set.
 */
#include "platform/device/camera_feed.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/frame_wake.h"
#include "platform/core/image_codec.h"
#include "platform/core/threads.h"

namespace velmora {

// `stream` must not be null: both rasters take their size from it.
CameraFeed::CameraFeed(std::unique_ptr<VideoStream> stream, bool background)
    : stream_(std::move(stream)),
      reading_(stream_->width(), stream_->height(), PixelFormat::RGBA32),
      latest_(stream_->width(), stream_->height(), PixelFormat::RGBA32) {
  // Without threads the work runs inline, as for a run that asks for it.
  if (background && Threads::kAvailable) thread_ = std::thread([this] { Loop(); });
}

CameraFeed::~CameraFeed() {
  // Set before the join, or Loop would not end; the join comes before any member the thread uses
  // is destroyed.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool CameraFeed::ReadOne() {
  // Read without the lock, so a slow frame does not hold up TakeNewFrame.
  switch (stream_->ReadFrame(reading_)) {
    case VideoStream::ReadResult::NotYet:
      return false;
    case VideoStream::ReadResult::Failed: {
      std::lock_guard lock(mutex_);
      failure_ = "the camera " + stream_->path() + " stopped sending pictures";
      return false;
    }
    case VideoStream::ReadResult::Frame:
      break;
  }
  std::lock_guard lock(mutex_);
  // Hands the frame over without copying pixels; the older raster becomes the next one to fill.
  std::swap(reading_, latest_);
  ++delivered_;
  return true;
}

void CameraFeed::Loop() {
  while (!stop_ && failure().empty()) {
    if (ReadOne()) {
      FrameWake::Request();  // a sleeping window shows the frame now
      continue;
    }
    // Short waits, so that closing the view never waits long for the thread.
    if (!stream_->WaitForFrame(50)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void CameraFeed::Poll() {
  if (!thread_.joinable() && failure().empty()) ReadOne();
}

bool CameraFeed::TakeNewFrame(RasterPtr& shown) {
  std::lock_guard lock(mutex_);
  // If delivered_ went from 3 to 6 since the last call, only the sixth frame is copied and the two
  // between are dropped.
  if (delivered_ == taken_) return false;
  taken_ = delivered_;
  if (!shown) shown = Raster::Create(latest_.width(), latest_.height(), PixelFormat::RGBA32);
  if (shown->width() != latest_.width() || shown->height() != latest_.height()) {
    shown->Resize(latest_.width(), latest_.height());
  }
  shown->CopyFrom(latest_);
  shown->Apply();
  return true;
}

uint64_t CameraFeed::framesDelivered() const {
  std::lock_guard lock(mutex_);
  return delivered_;
}

std::string CameraFeed::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::string StoreCameraPhoto(const Raster& frame, std::string* error) {
  // With the process ID, the counter keeps names apart across calls and running processes.
  static std::atomic<int> counter{0};
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("velmora-camera-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".png");
  const std::string failure = Files::WriteAllBytesAtomic(path, ImageCodec::EncodePng(frame));
  if (!failure.empty()) {
    if (error) *error = failure;
    return {};
  }
  return path.string();
}

}  // namespace velmora
