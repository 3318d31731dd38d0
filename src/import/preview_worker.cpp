/*
 * Runs conversions of one photo on a worker thread, or inside Request when there is none. Request
 * fills a single waiting slot, Loop empties it, and Finish leaves the outcome in a single result
 * slot for TakeResult. The mutex guards both slots and the flags; the photo is const, so it is
 * read without the lock.
 */
#include "import/preview_worker.h"

#include <exception>

#include "platform/core/threads.h"

namespace velmora {

PreviewWorker::PreviewWorker(pixelart::PixelImage photo, bool background) : photo_(std::move(photo)) {
  // Without threads the work runs inline, as for a run that asks for it.
  if (background && Threads::kAvailable) thread_ = std::thread([this] { Loop(); });
}

PreviewWorker::~PreviewWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint64_t PreviewWorker::Request(const pixelart::ConvertOptions& options) {
  uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    // Overwrites a request still waiting: if 6 and 7 arrive while 5 is converted, 6 never runs.
    if (thread_.joinable()) pending_.emplace(id, options);
  }
  if (thread_.joinable()) {
    wake_.notify_one();
    return id;
  }
  try {
    Finish(id, pixelart::Convert(photo_, options));
  } catch (const std::exception&) {
    // Options the pipeline refuses give no preview; the shown one stays.
  }
  return id;
}

void PreviewWorker::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
    if (stop_) return;
    const auto [id, options] = *pending_;
    pending_.reset();
    // Set under the same lock that empties pending_, so busy() cannot report idle in between.
    running_ = true;
    lock.unlock();
    std::optional<pixelart::Conversion> conversion;
    try {
      conversion = pixelart::Convert(photo_, options);
    } catch (const std::exception&) {
      // As above: no preview for refused options.
    }
    // Finish locks the mutex itself, so it must be called unlocked. running_ stays true until the
    // result is stored.
    if (conversion) Finish(id, std::move(*conversion));
    lock.lock();
    running_ = false;
  }
}

void PreviewWorker::Finish(uint64_t id, pixelart::Conversion conversion) {
  std::lock_guard lock(mutex_);
  if (!finished_ || finished_->id < id) finished_ = Result{id, std::move(conversion)};
}

std::optional<PreviewWorker::Result> PreviewWorker::TakeResult() {
  std::lock_guard lock(mutex_);
  std::optional<Result> result = std::move(finished_);
  finished_.reset();
  return result;
}

bool PreviewWorker::busy() const {
  std::lock_guard lock(mutex_);
  return running_ || pending_.has_value();
}

}  // namespace velmora
