#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "puzzle/painting_record.h"

namespace velmora {

// The painting of a picture played back: it starts with every recorded
// pixel in its unpainted grey and ends as the finished preview, one
// recorded pixel after the other in painting order. The finish screen and
// the replay GIF both step through it.
class TimeLapse {
 public:
  TimeLapse() = default;
  // `preview`: the finished preview (RGBA32). `shades[i]`: how an unpainted
  // pixel of palette entry i looks. Recorded pixels outside the preview
  // or of an unknown entry are left out.
  TimeLapse(const Raster& preview, const PaintingRecord& record, const std::vector<Color>& shades);

  int width() const { return width_; }
  int height() const { return height_; }
  // Recorded pixels; step i paints order()[i] (y * width + x).
  std::size_t steps() const { return order_.size(); }
  const std::vector<uint32_t>& order() const { return order_; }
  bool empty() const { return order_.empty(); }

  // RGBA32 bytes of the first and the last picture, in raster order.
  const std::vector<uint8_t>& startBytes() const { return start_; }
  const std::vector<uint8_t>& endBytes() const { return end_; }

  // Writes the first picture into `canvas` (width x height RGBA32).
  void ShowStart(Raster& canvas) const;
  // Paints steps [from, to) into `canvas`, which shows the picture after
  // `from` steps; returns the rectangle of the pixels painted.
  PixelArea Paint(std::size_t from, std::size_t to, Raster& canvas) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> order_;
  std::vector<uint8_t> start_;
  std::vector<uint8_t> end_;
};

}  // namespace velmora
