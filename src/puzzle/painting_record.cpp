/*
 * Keeps the frame stamps of a painting rising across sessions and checks a record against the
 * picture's number codes and filled flags.
 */
#include "puzzle/painting_record.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace velmora {

PaintingRecord::PaintingRecord(std::vector<PaintedPixel> pixels) : pixels_(std::move(pixels)) {}

void PaintingRecord::ContinueAt(int64_t engineFrame) {
  // Saturating: a stamp read from outside never makes the next one wrap.
  int64_t next = 0;
  if (!pixels_.empty() && __builtin_add_overflow(pixels_.back().frame, 1, &next)) next = INT64_MAX;
  // With a last stamp of 120 and engine frame 5, next is 121 and the offset 116, so Record stamps
  // frame 5 as 121 and frame 7 as 123. An offset out of range is held at the limit on its own
  // side.
  if (__builtin_sub_overflow(next, engineFrame, &frameOffset_)) frameOffset_ = engineFrame < 0 ? INT64_MAX : INT64_MIN;
}

void PaintingRecord::Clear() {
  pixels_.clear();
  frameOffset_ = 0;
}

std::string FindRecordMismatch(const PaintingRecord& record, const NumberGrid& numbers, const FillGrid& filled) {
  if (filled.width() != numbers.width()) return "the number codes and the filled flags differ in width";
  FillGrid seen(numbers.width(), numbers.height(), false);
  // Only the widths were compared above, so both grids are asked before either is indexed.
  const auto inside = [&](auto x, auto y) { return numbers.contains(x, y) && filled.contains(x, y); };

  for (const PaintedPixel& p : record.pixels()) {
    const std::string where = std::to_string(p.x) + "," + std::to_string(p.y);
    if (!inside(p.x, p.y)) return "pixel " + where + " lies outside the picture";
    // Codes are one above the palette index: entry 0 has code 1. The sum is made in 64 bits so
    // that the largest index cannot overflow.
    if (int64_t{numbers[p.x][p.y]} != int64_t{p.colorIndex} + 1) return "pixel " + where + " is not of palette entry " + std::to_string(p.colorIndex);
    if (!filled[p.x][p.y]) return "pixel " + where + " is not painted";
    if (seen[p.x][p.y]) return "pixel " + where + " comes twice";
    seen[p.x][p.y] = true;
  }
  // The reverse check: filled cells with a code below 1 need no record.
  for (std::size_t x = 0; x < numbers.width(); ++x)
    for (std::size_t y = 0; y < numbers.height(); ++y)
      if (inside(x, y) && filled[x][y] && numbers[x][y] >= 1 && !seen[x][y])
        return "painted pixel " + std::to_string(x) + "," + std::to_string(y) + " is missing";
  return {};
}

}  // namespace velmora
