#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// One range of result rows: [start, end).
struct ThreadData {
  int start = 0;
  int end = 0;
  friend bool operator==(const ThreadData&, const ThreadData&) = default;
};

// Nearest-neighbour resize of a raster in place. The result rows are split
// into ranges over short-lived worker threads; the calling thread does the
// last range itself and returns only when every range is done. The working
// state is process-wide, so calls must not overlap (every caller is on the
// main thread).
class TextureScale {
 public:
  // Resizes tex to newWidth x newHeight (both at least 1), keeping its pixel
  // format, and commits it once. Throws std::invalid_argument for a size
  // below 1 or an empty source.
  static void Point(Raster& tex, int newWidth, int newHeight);

  // Fills result rows [start, end) and counts the range as finished.
  static void PointScale(ThreadData data);

  // The ranges a call uses for newHeight rows on a device with the given
  // number of logical processors; the last one is the calling thread's.
  static std::vector<ThreadData> RowRanges(int newHeight, int processors);

  // Logical processors the resize plans for; 0 (the default) means this
  // machine's count. Lets tests play a device of another size.
  static void SetProcessorCount(int count);
  static int ProcessorCount();

  // What the last call ran: each range, and whether the calling thread ran it.
  struct RangeRun {
    ThreadData range;
    bool onCallingThread = false;
  };
  static std::vector<RangeRun> LastRuns();
  static int FinishCount();

 private:
  static void WaitForRanges(int ranges);

  // Pixels travel in the raster's own byte layout, one 32-bit unit each:
  // exact for 8-bit channels and free of a float round trip per channel.
  using Pixel = uint32_t;
  static std::vector<Pixel> ReadPixels(const Raster& tex);
  static void WritePixels(Raster& tex, const std::vector<Pixel>& pixels);

  static inline std::vector<Pixel> texColors;
  static inline std::vector<Pixel> newColors;
  static inline int w = 0;
  static inline float ratioX = 0.0f;
  static inline float ratioY = 0.0f;
  static inline int w2 = 0;
  static inline int finishCount = 0;
  static inline std::unique_ptr<std::mutex> mutex;

  static inline std::condition_variable finished_;
  static inline std::thread::id callingThread_;
  static inline std::vector<RangeRun> runs_;
  static inline int processorOverride_ = 0;
};

}  // namespace velmora
