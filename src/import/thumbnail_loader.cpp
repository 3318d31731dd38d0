/*
 * Request puts a path on queue_, Loop decodes it on the worker and TakeReady hands over what has
 * gathered in ready_. Both lists and stop_ are shared under mutex_. When no worker was started,
 * TakeReady does the decoding itself.
 */
#include "import/thumbnail_loader.h"

#include "import/photo_file.h"
#include "platform/core/threads.h"

namespace velmora {

ThumbnailLoader::ThumbnailLoader(int maxSize, bool background) : maxSize_(maxSize) {
  // Without threads the work runs inline, as for a run that asks for it.
  if (background && Threads::kAvailable) thread_ = std::thread([this] { Loop(); });
}

ThumbnailLoader::~ThumbnailLoader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot miss the wake-up between testing stop_ and going
    // to sleep.
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

RasterPtr ThumbnailLoader::Load(const std::filesystem::path& path) const {
  RasterPtr raster = DecodePhoto(path, maxSize_, nullptr);
  if (raster) raster->SetFilterMode(FilterMode::Bilinear);
  return raster;
}

void ThumbnailLoader::Request(int id, std::filesystem::path path) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(id, std::move(path));
  }
  wake_.notify_one();
}

std::vector<std::pair<int, RasterPtr>> ThumbnailLoader::TakeReady() {
  if (!thread_.joinable()) {
    // Five waiting requests take three calls this way: two, two, then one.
    for (int i = 0; i < kInlinePerCall && !queue_.empty(); ++i) {
      auto [id, path] = std::move(queue_.front());
      queue_.pop_front();
      ready_.emplace_back(id, Load(path));
    }
  }
  std::lock_guard lock(mutex_);
  return std::exchange(ready_, {});
}

void ThumbnailLoader::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Tested before the queue, so requests still waiting at shutdown are dropped undecoded.
    if (stop_) return;
    auto [id, path] = std::move(queue_.front());
    queue_.pop_front();
    // Decoding runs unlocked, so Request and TakeReady need not wait for a whole picture.
    lock.unlock();
    RasterPtr raster = Load(path);
    lock.lock();
    ready_.emplace_back(id, std::move(raster));
  }
}

}  // namespace velmora
