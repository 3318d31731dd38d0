/*
 * Resamples in two passes over premultiplied linear pixels: each row is brought to the result
 * width, then rows are combined to the result height. Footprints works out source ranges and
 * weights once per axis, and the passes reuse them for every row and column. Alpha travels as a
 * fourth channel and is divided out only when a result pixel is written.
 */
#include "pixelart/area_downscale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "pixelart/colour_space.h"

namespace velmora::pixelart {
namespace {

// The source pixels one result pixel covers along an axis, with their shares.
struct Footprint {
  // Source index that weights[0] belongs to; weights[k] belongs to first + k.
  int first = 0;
  std::vector<float> weights;
};

// The weights of one footprint add up to 1, apart from rounding. For source 5 and result 2 the
// scale is 2.5: pixel 0 starts at 0 with weights 0.4, 0.4, 0.2, and pixel 1 starts at 2 with 0.2,
// 0.4, 0.4, so source pixel 2 is shared.
std::vector<Footprint> Footprints(int source, int result) {
  std::vector<Footprint> prints(static_cast<std::size_t>(result));
  const double scale = static_cast<double>(source) / result;
  for (int i = 0; i < result; ++i) {
    const double begin = i * scale;
    const double end = (i + 1) * scale;
    Footprint& print = prints[static_cast<std::size_t>(i)];
    print.first = static_cast<int>(std::floor(begin));
    // Rounding can lift end just above the source size; the min keeps the last index inside the
    // image.
    const int last = std::min(source - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int s = print.first; s <= last; ++s) {
      const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      print.weights.push_back(static_cast<float>(std::max(0.0, covered) / scale));
    }
  }
  return prints;
}

using Linear = std::array<float, 4>;  // premultiplied linear r, g, b and coverage

}  // namespace

PixelImage AreaDownscale(const PixelImage& image, int width, int height, AlphaOptions alpha) {
  if (width < 1 || height < 1) throw std::invalid_argument("the result needs at least 1 x 1 pixels");
  if (image.empty()) throw std::invalid_argument("cannot resample an empty image");

  std::vector<Linear> linear(image.pixels.size());
  for (std::size_t i = 0; i < linear.size(); ++i) {
    const Rgba8 p = image.pixels[i];
    const float a = alpha.useAlpha ? p.a / 255.0f : 1.0f;
    linear[i] = {SrgbToLinear(p.r) * a, SrgbToLinear(p.g) * a, SrgbToLinear(p.b) * a, a};
  }

  // Columns first, then rows.
  const std::vector<Footprint> across = Footprints(image.width, width);
  const std::vector<Footprint> down = Footprints(image.height, height);
  // Already at the result width but still at the source height.
  std::vector<Linear> rows(static_cast<std::size_t>(width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const Linear* in = &linear[static_cast<std::size_t>(y) * image.width];
    Linear* out = &rows[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      const Footprint& print = across[static_cast<std::size_t>(x)];
      Linear sum{};
      for (std::size_t k = 0; k < print.weights.size(); ++k) {
        const Linear& p = in[print.first + static_cast<int>(k)];
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * print.weights[k];
      }
      out[x] = sum;
    }
  }

  PixelImage result(width, height);
  for (int y = 0; y < height; ++y) {
    const Footprint& print = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      Linear sum{};
      for (std::size_t k = 0; k < print.weights.size(); ++k) {
        const Linear& p = rows[static_cast<std::size_t>(print.first + static_cast<int>(k)) * width + x];
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * print.weights[k];
      }
      Rgba8& out = result.at(x, y);
      const float coverage = sum[3];
      // The test against 0 keeps a wholly uncovered pixel transparent even when the threshold is
      // 0.
      if (alpha.useAlpha && !(coverage >= alpha.threshold && coverage > 0.0f)) {
        out = {0, 0, 0, 0};
        continue;
      }
      // Undoes the premultiplication, so transparent neighbours do not darken an edge: pure red
      // over half the area sums to 0.5 with coverage 0.5 and comes out as 1.0.
      const float inverse = coverage > 0.0f ? 1.0f / coverage : 0.0f;
      out = {LinearToSrgb(sum[0] * inverse), LinearToSrgb(sum[1] * inverse), LinearToSrgb(sum[2] * inverse), 255};
    }
  }
  return result;
}

}  // namespace velmora::pixelart
