/*
 * Holds a first and a last picture as bytes plus the order in which pixels change from one to the
 * other. Playing back copies single pixels from the last picture into a canvas, so each step costs
 * four bytes and the canvas itself carries the state between calls.
 */
#include "gamescene/time_lapse.h"

#include <algorithm>
#include <cstring>

#include "puzzle/raster_bytes.h"

namespace velmora {

TimeLapse::TimeLapse(const Raster& preview, const PaintingRecord& record, const std::vector<Color>& shades)
    : width_(preview.width()), height_(preview.height()) {
  const std::span<const uint8_t> bytes = preview.RawBytes();
  end_.assign(bytes.begin(), bytes.end());
  // Starting from the finished bytes means that pixels without a usable record look finished from
  // the first picture on.
  start_ = end_;
  // Another format or size leaves an empty time-lapse with width, height and steps all 0.
  if (preview.format() != PixelFormat::RGBA32 || end_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
    end_.clear();
    start_.clear();
    width_ = height_ = 0;
    return;
  }
  std::vector<RasterBytes::PixelBytes> greys(shades.size());
  for (std::size_t i = 0; i < shades.size(); ++i) greys[i] = RasterBytes::Encode(PixelFormat::RGBA32, shades[i]);

  order_.reserve(record.size());
  for (const PaintedPixel& p : record.pixels()) {
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) continue;
    if (p.colorIndex < 0 || static_cast<std::size_t>(p.colorIndex) >= greys.size()) continue;
    // In a picture 10 wide, pixel (3, 2) is index 23.
    const uint32_t index = static_cast<uint32_t>(p.y) * static_cast<uint32_t>(width_) + static_cast<uint32_t>(p.x);
    order_.push_back(index);
    std::memcpy(&start_[std::size_t{index} * 4], greys[p.colorIndex].data(), 4);
  }
}

void TimeLapse::ShowStart(Raster& canvas) const {
  if (canvas.RawBytes().size() == start_.size()) std::copy(start_.begin(), start_.end(), canvas.MutableRawBytes().begin());
}

PixelArea TimeLapse::Paint(std::size_t from, std::size_t to, Raster& canvas) const {
  const std::span<uint8_t> out = canvas.MutableRawBytes();
  if (out.size() != end_.size()) return {};
  to = std::min(to, order_.size());
  const uint32_t w = static_cast<uint32_t>(width_);
  // The bounds start inside out, so x0 stays above x1 when no step was painted and the empty area
  // is returned. With width 10, indices 23 and 41 are (3, 2) and (1, 4), giving the area at (1, 2)
  // of size 3 x 3.
  uint32_t x0 = w, y0 = static_cast<uint32_t>(height_), x1 = 0, y1 = 0;
  for (std::size_t i = from; i < to; ++i) {
    const uint32_t at = order_[i];
    std::memcpy(&out[std::size_t{at} * 4], &end_[std::size_t{at} * 4], 4);
    x0 = std::min(x0, at % w), x1 = std::max(x1, at % w);
    y0 = std::min(y0, at / w), y1 = std::max(y1, at / w);
  }
  if (x0 > x1) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 1), static_cast<int>(y1 - y0 + 1)};
}

}  // namespace velmora
