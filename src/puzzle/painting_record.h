#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/pixel_position.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

// One committed pixel: where, which palette entry it was painted with, and
// the frame in which it was painted.
struct PaintedPixel {
  int32_t x = 0;
  int32_t y = 0;
  int32_t colorIndex = 0;  // palette entry, 0-based
  int64_t frame = 0;       // frame stamp, counted over every session of the picture

  friend bool operator==(const PaintedPixel&, const PaintedPixel&) = default;
};

// Every pixel of one picture in the order it was painted, across the
// sessions in which the picture was open. The puzzle model appends to it
// where a pixel is committed; storage keeps it beside the progress file and
// the finish screen plays it back.
class PaintingRecord {
 public:
  PaintingRecord() = default;
  explicit PaintingRecord(std::vector<PaintedPixel> pixels);

  // Appends one pixel painted during the engine frame `engineFrame`.
  void Record(PixelPosition pixel, int32_t colorIndex, int64_t engineFrame) {
    int64_t frame = 0;
    if (__builtin_add_overflow(engineFrame, frameOffset_, &frame)) frame = INT64_MAX;
    pixels_.push_back({pixel.x, pixel.y, colorIndex, frame});
  }
  // Makes the stamps of pixels recorded from `engineFrame` on follow the
  // last stamp already held, so a resumed picture's frames keep counting up.
  void ContinueAt(int64_t engineFrame);

  void Clear();
  void Reserve(std::size_t count) { pixels_.reserve(count); }
  const std::vector<PaintedPixel>& pixels() const { return pixels_; }
  std::size_t size() const { return pixels_.size(); }
  bool empty() const { return pixels_.empty(); }

 private:
  std::vector<PaintedPixel> pixels_;
  int64_t frameOffset_ = 0;
};

// Why `record` cannot be the painting of a picture with these number codes
// and filled flags; empty when it can: every pixel lies in the picture, is
// paintable, carries its own palette entry, is filled and comes once, and
// every filled paintable pixel is in it.
std::string FindRecordMismatch(const PaintingRecord& record, const NumberGrid& numbers, const FillGrid& filled);

}  // namespace velmora
