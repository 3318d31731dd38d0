/*
 * Shrinks a picture in two passes, first along the rows and then down the columns. MakeFootprints
 * works out for one axis which source pixels each result pixel covers and with what share;
 * Resample applies the horizontal shares to every source row and the vertical ones to the float
 * rows that gives. Bytes are decoded before the first pass and encoded after the second, so no
 * rounding to bytes happens in between. AreaDownscale checks the sizes first, and the helpers rely
 * on that.
 */
#include "pixelart/area_downscale.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pixelart/colour_space.h"

namespace velmora::pixelart {
namespace {

// The source pixels result pixel i covers along an axis: `count` of them
// from `first`, with their shares at weights[offset ...].
struct Footprint {
  int first = 0;
  int count = 0;
  // An index rather than a pointer, because the weights array may reallocate while footprints are
  // still being added.
  std::size_t offset = 0;
};

struct Footprints {
  std::vector<Footprint> prints;
  std::vector<float> weights;
};

// With source 5 and result 2 the scale is 2.5: pixel 0 covers sources 0 to 2 with weights 0.4,
// 0.4, 0.2, and pixel 1 covers 2 to 4 with 0.2, 0.4, 0.4 from offset 3.
Footprints MakeFootprints(int source, int result) {
  Footprints f;
  f.prints.resize(static_cast<std::size_t>(result));
  const double scale = static_cast<double>(source) / result;
  for (int i = 0; i < result; ++i) {
    const double begin = i * scale;
    const double end = (i + 1) * scale;
    Footprint& print = f.prints[static_cast<std::size_t>(i)];
    print.first = static_cast<int>(std::floor(begin));
    print.offset = f.weights.size();
    // Rounding can push the end of the last footprint just past the source, so the index is
    // capped.
    const int last = std::min(source - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int s = print.first; s <= last; ++s) {
      // The overlap of source pixel s with the footprint; dividing by the scale makes the weights
      // of a footprint add up to about 1.
      const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      f.weights.push_back(static_cast<float>(std::max(0.0, covered) / scale));
    }
    print.count = last - print.first + 1;
  }
  return f;
}

// Channels per pixel: linear r, g, b, and with alpha the coverage (colours
// premultiplied by it).
template <int kChannels>
PixelImage Resample(const PixelImage& image, int width, int height, AlphaOptions alpha) {
  const Footprints across = MakeFootprints(image.width, width);
  const Footprints down = MakeFootprints(image.height, height);

  // Columns first, one source row at a time into `rows`. Inside a
  // footprint every source pixel but the first and the last weighs the
  // same, so those are added up first and weighed once.
  std::vector<float> rows(static_cast<std::size_t>(width) * image.height * kChannels);
  const float* toLinear = SrgbToLinearTable();
  const auto linear = [toLinear](Rgba8 p, float* out) {
    if constexpr (kChannels == 4) {
      // Weighting by alpha keeps the hidden colour of a transparent pixel out of the mean.
      const float a = p.a * (1.0f / 255.0f);
      out[0] = toLinear[p.r] * a, out[1] = toLinear[p.g] * a, out[2] = toLinear[p.b] * a, out[3] = a;
    } else {
      out[0] = toLinear[p.r], out[1] = toLinear[p.g], out[2] = toLinear[p.b];
    }
  };
  for (int y = 0; y < image.height; ++y) {
    const Rgba8* in = &image.pixels[static_cast<std::size_t>(y) * image.width];
    float* out = &rows[static_cast<std::size_t>(y) * width * kChannels];
    for (int x = 0; x < width; ++x) {
      const Footprint& print = across.prints[static_cast<std::size_t>(x)];
      const float* w = &across.weights[print.offset];
      const Rgba8* p = in + print.first;
      float sum[kChannels] = {};
      float v[kChannels];
      for (int k = 1; k + 1 < print.count; ++k) {
        linear(p[k], v);
        for (int c = 0; c < kChannels; ++c) sum[c] += v[c];
      }
      // w[1] exists as an inner weight only from three pixels on.
      if (print.count > 2)
        for (int c = 0; c < kChannels; ++c) sum[c] *= w[1];
      linear(p[0], v);
      for (int c = 0; c < kChannels; ++c) sum[c] += v[c] * w[0];
      // With a single pixel, first and last are the same one, which must not be added twice.
      if (print.count > 1) {
        linear(p[print.count - 1], v);
        for (int c = 0; c < kChannels; ++c) sum[c] += v[c] * w[print.count - 1];
      }
      for (int c = 0; c < kChannels; ++c) out[x * kChannels + c] = sum[c];
    }
  }

  PixelImage result(width, height);
  std::vector<float> sums(static_cast<std::size_t>(width) * kChannels);
  for (int y = 0; y < height; ++y) {
    const Footprint& print = down.prints[static_cast<std::size_t>(y)];
    const float* w = &down.weights[print.offset];
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (int k = 0; k < print.count; ++k) {
      const float* row = &rows[static_cast<std::size_t>(print.first + k) * width * kChannels];
      const float weight = w[k];
      for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += row[i] * weight;
    }
    for (int x = 0; x < width; ++x) {
      const float* s = &sums[static_cast<std::size_t>(x) * kChannels];
      Rgba8& out = result.at(x, y);
      if constexpr (kChannels == 4) {
        const float coverage = s[3];
        // The second condition prevents a division by zero below when the threshold is 0.
        if (!(coverage >= alpha.threshold && coverage > 0.0f)) {
          out = {0, 0, 0, 0};
          continue;
        }
        // Undoes the premultiplication: half opaque white and half transparent gives sums of 0.5
        // at coverage 0.5, which becomes 1.0, so edges do not darken.
        const float inverse = 1.0f / coverage;
        out = {LinearToSrgb(s[0] * inverse), LinearToSrgb(s[1] * inverse), LinearToSrgb(s[2] * inverse), 255};
      } else {
        out = {LinearToSrgb(s[0]), LinearToSrgb(s[1]), LinearToSrgb(s[2]), 255};
      }
    }
  }
  return result;
}

}  // namespace

PixelImage AreaDownscale(const PixelImage& image, int width, int height, AlphaOptions alpha) {
  if (width < 1 || height < 1) throw std::invalid_argument("the result needs at least 1 x 1 pixels");
  if (image.empty()) throw std::invalid_argument("cannot resample an empty image");
  return alpha.useAlpha ? Resample<4>(image, width, height, alpha) : Resample<3>(image, width, height, alpha);
}

}  // namespace velmora::pixelart
