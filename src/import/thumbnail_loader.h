#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// Decodes small previews of picture files in request order, on a worker
// thread, or inside TakeReady (a few a call) for runs with made-up frame
// time. A file that cannot be read gives a null raster.
class ThumbnailLoader {
 public:
  ThumbnailLoader(int maxSize, bool background);
  ~ThumbnailLoader();
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

  void Request(int id, std::filesystem::path path);
  // Previews finished since the last call, with their request ids.
  std::vector<std::pair<int, RasterPtr>> TakeReady();

  static constexpr int kInlinePerCall = 2;

 private:
  void Loop();
  RasterPtr Load(const std::filesystem::path& path) const;

  const int maxSize_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<int, std::filesystem::path>> queue_;
  std::vector<std::pair<int, RasterPtr>> ready_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace velmora
