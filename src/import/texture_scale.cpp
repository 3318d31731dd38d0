/*
 * Resizes a raster by point sampling, with the new rows shared out among threads. Point copies the
 * source pixels out, lets PointScale fill row ranges of the new buffer, waits for them all and
 * then writes the buffer back into the raster. The buffers, ratios and counters are static and
 * shared by the workers, so one resize has to finish before another begins.
 */
#include "import/texture_scale.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "pixelart/point_sample.h"
#include "platform/core/threads.h"

namespace velmora {
namespace {

constexpr std::size_t kWorkerStackSize = 256 * 1024;

// A build without threads (the browser build) runs every row range on the
// calling thread, in order: the same ranges give the same pixels.
constexpr bool kThreadsAvailable = Threads::kAvailable;

void* RunRange(void* range) {
  TextureScale::PointScale(*static_cast<const ThreadData*>(range));
  return nullptr;
}

}  // namespace

// Ranges run from start up to but not including end, and cover each row once. For 10 rows and 4
// processors the slice is 2, giving 0-2, 2-4, 4-6 and 6-10. There are never more ranges than rows,
// and at least one.
std::vector<ThreadData> TextureScale::RowRanges(int newHeight, int processors) {
  const int cores = std::max(1, std::min(processors, newHeight));
  const int slice = newHeight / cores;
  std::vector<ThreadData> ranges;
  for (int i = 0; i < cores - 1; ++i) ranges.push_back({i * slice, (i + 1) * slice});
  ranges.push_back({(cores - 1) * slice, newHeight});  // the remainder rows too
  return ranges;
}

// Zero or a negative count lifts the override, and ProcessorCount asks the system again.
void TextureScale::SetProcessorCount(int count) { processorOverride_ = std::max(0, count); }

int TextureScale::ProcessorCount() {
  if (processorOverride_ > 0) return processorOverride_;
  return Threads::LogicalProcessors();
}

std::vector<TextureScale::RangeRun> TextureScale::LastRuns() {
  // The mutex is made by the first resize that gets past its checks; until then there are no runs
  // to report.
  if (!mutex) return {};
  std::lock_guard lock(*mutex);
  return runs_;
}

int TextureScale::FinishCount() {
  if (!mutex) return 0;
  std::lock_guard lock(*mutex);
  return finishCount;
}

void TextureScale::Point(Raster& tex, int newWidth, int newHeight) {
  // Both checks come before any shared state is touched, so a refused call leaves the raster and
  // the last run's records as they were.
  if (newWidth < 1 || newHeight < 1) throw std::invalid_argument("the new size must be at least 1 x 1");
  if (tex.width() < 1 || tex.height() < 1) throw std::invalid_argument("cannot resize an empty raster");

  texColors = ReadPixels(tex);
  newColors.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), Pixel{});
  // Source pixels per new pixel: shrinking 100 columns to 25 gives 4.
  ratioX = static_cast<float>(tex.width()) / static_cast<float>(newWidth);
  ratioY = static_cast<float>(tex.height()) / static_cast<float>(newHeight);
  w = tex.width();
  w2 = newWidth;

  const std::vector<ThreadData> ranges = RowRanges(newHeight, ProcessorCount());
  // The counter, the run list and the calling thread's id are set before any worker starts, since
  // PointScale uses all three.
  finishCount = 0;
  if (!mutex) mutex = std::make_unique<std::mutex>();
  runs_.clear();
  callingThread_ = std::this_thread::get_id();

  if (kThreadsAvailable && ranges.size() > 1) {
    std::vector<pthread_t> workers;
    workers.reserve(ranges.size() - 1);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // A row worker needs little stack; small stacks make the short-lived
    // threads several times cheaper to start.
    pthread_attr_setstacksize(&attributes, kWorkerStackSize);
    // Stops one short: the last range is left for the calling thread.
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
      pthread_t worker;
      // RunRange only reads its range; the vector outlives every worker.
      void* range = const_cast<ThreadData*>(&ranges[i]);
      if (pthread_create(&worker, &attributes, RunRange, range) == 0)
        workers.push_back(worker);
      else
        PointScale(ranges[i]);  // no thread to be had: the calling thread does it
    }
    pthread_attr_destroy(&attributes);
    PointScale(ranges.back());
    WaitForRanges(static_cast<int>(ranges.size()));
    // A worker may still be inside notify_one after its range was counted. Joining makes sure it
    // has ended before the ranges go out of scope.
    for (const pthread_t worker : workers) pthread_join(worker, nullptr);
  } else {
    for (const ThreadData& range : ranges) PointScale(range);
  }

  // Resizing waits until here so that the raster changes only once the new pixels are complete.
  tex.Resize(newWidth, newHeight);
  WritePixels(tex, newColors);
  tex.Apply();
  texColors.clear();
  newColors.clear();
}

// Four-byte formats are copied in one block, narrower ones pixel by pixel into the first bytes of
// each Pixel. A format wider than Pixel would write past it, so bpp must not exceed its size.
std::vector<TextureScale::Pixel> TextureScale::ReadPixels(const Raster& tex) {
  const int bpp = BytesPerPixel(tex.format());
  const uint8_t* bytes = tex.RawBytes().data();
  std::vector<Pixel> pixels(static_cast<std::size_t>(tex.width()) * static_cast<std::size_t>(tex.height()));
  if (bpp == static_cast<int>(sizeof(Pixel))) {
    std::memcpy(pixels.data(), bytes, pixels.size() * sizeof(Pixel));
  } else {
    for (std::size_t i = 0; i < pixels.size(); ++i, bytes += bpp) std::memcpy(&pixels[i], bytes, static_cast<std::size_t>(bpp));
  }
  return pixels;
}

// Mirrors ReadPixels: only the first bpp bytes of each Pixel go back.
void TextureScale::WritePixels(Raster& tex, const std::vector<Pixel>& pixels) {
  const int bpp = BytesPerPixel(tex.format());
  uint8_t* bytes = tex.MutableRawBytes().data();
  if (bpp == static_cast<int>(sizeof(Pixel))) {
    std::memcpy(bytes, pixels.data(), pixels.size() * sizeof(Pixel));
  } else {
    for (std::size_t i = 0; i < pixels.size(); ++i, bytes += bpp) std::memcpy(bytes, &pixels[i], static_cast<std::size_t>(bpp));
  }
}

void TextureScale::WaitForRanges(int ranges) {
  // Checks at least once a millisecond; a finishing worker wakes it at once.
  std::unique_lock lock(*mutex);
  while (finishCount < ranges) finished_.wait_for(lock, std::chrono::milliseconds(1));
}

// Sampling needs no lock, because the ranges do not overlap and the source is only read. The lock
// covers just the count and the run record, and each range must be counted once, on whichever
// thread it runs, or WaitForRanges would not return.
void TextureScale::PointScale(ThreadData data) {
  pixelart::PointSampleRows(texColors.data(), w, static_cast<int>(texColors.size()), ratioX, ratioY, newColors.data(),
                            w2, data.start, data.end);
  {
    std::lock_guard lock(*mutex);
    ++finishCount;
    runs_.push_back({data, std::this_thread::get_id() == callingThread_});
  }
  // Notifies after the lock is released, so the woken thread can take the mutex straight away.
  finished_.notify_one();
}

}  // namespace velmora
