/*
 * Turns an image into palette indices by clustering its cells' Lab colours. Cells with non-zero
 * alpha are gathered into a point list, with a parallel list of their positions in the image.
 * Seeding and refinement work on the points alone, and the last loop maps each point's cluster
 * back to its cell.
 */
#pragma once

// The plain k-means the puzzle maker is measured against: every opaque
// cell one point in CIELAB, k-means++ seeding from a fixed seed, 30 Lloyd
// iterations, palette colours the centres as they fall.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "pixelart/colour_space.h"
#include "pixelart/pixel_image.h"

namespace velmora::pixelart::baseline {

inline PalettePicture KMeansLab(const PixelImage& cells, int k, uint32_t seed = 1, int iterations = 30) {
  std::vector<Vec3> points;
  std::vector<std::size_t> where;
  for (std::size_t i = 0; i < cells.pixels.size(); ++i) {
    const Rgba8 p = cells.pixels[i];
    // Partial alpha counts as opaque: a cell with alpha 1 weighs as much as one with 255.
    if (p.a == 0) continue;
    points.push_back(SrgbBytesToLab(p.r, p.g, p.b));
    where.push_back(i);
  }
  PalettePicture picture{cells.width, cells.height, {},
                         std::vector<int32_t>(cells.pixels.size(), PalettePicture::kTransparent)};
  if (points.empty()) return picture;
  std::mt19937 random(seed);
  // 27 random bits over 2^27 give a value in [0, 1), so scaling by the point count never indexes
  // past the end.
  const auto uniform = [&random] { return static_cast<double>(random() >> 5) / 134217728.0; };

  std::vector<Vec3> centres{points[static_cast<std::size_t>(uniform() * points.size())]};
  std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
  while (static_cast<int>(centres.size()) < k) {
    double total = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Earlier centres are already in the running minimum, so only the newest is compared.
      nearest[i] = std::min(nearest[i], DistanceSquared(points[i], centres.back()));
      total += nearest[i];
    }
    // With fewer distinct colours than k, every distance reaches zero and seeding stops early.
    if (!(total > 0.0)) break;
    double target = uniform() * total;
    // Distances 0, 4, 12 and a draw of 0.5 give target 8, then 8, 4, -8: the third point. The last
    // point stands in if rounding keeps the target from going negative.
    std::size_t pick = points.size() - 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
      target -= nearest[i];
      if (target < 0.0) {
        pick = i;
        break;
      }
    }
    centres.push_back(points[pick]);
  }

  std::vector<std::size_t> assigned(points.size(), 0);
  const auto assign = [&] {
    for (std::size_t i = 0; i < points.size(); ++i) {
      float best = std::numeric_limits<float>::max();
      for (std::size_t c = 0; c < centres.size(); ++c) {
        const float d = DistanceSquared(points[i], centres[c]);
        if (d < best) best = d, assigned[i] = c;
      }
    }
  };
  for (int iteration = 0; iteration < iterations; ++iteration) {
    assign();
    std::vector<double> sums(centres.size() * 4, 0.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
      double* s = &sums[assigned[i] * 4];
      s[0] += points[i].x, s[1] += points[i].y, s[2] += points[i].z, s[3] += 1.0;
    }
    // A centre that won no points stays where it was, which also avoids dividing by zero.
    for (std::size_t c = 0; c < centres.size(); ++c)
      if (sums[c * 4 + 3] > 0.0)
        centres[c] = {static_cast<float>(sums[c * 4] / sums[c * 4 + 3]), static_cast<float>(sums[c * 4 + 1] / sums[c * 4 + 3]),
                      static_cast<float>(sums[c * 4 + 2] / sums[c * 4 + 3])};
  }
  // The last update moved the centres, so the assignments must be refreshed.
  assign();

  // Unused centres are no palette entries.
  std::vector<int32_t> entry(centres.size(), -1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t c = assigned[i];
    // Entries are numbered by first appearance in cell order.
    if (entry[c] < 0) {
      entry[c] = static_cast<int32_t>(picture.palette.size());
      const Rgb8 b = LabToSrgbBytes(centres[c]);
      picture.palette.push_back({b.r, b.g, b.b, 255});
    }
    picture.indices[where[i]] = entry[c];
  }
  return picture;
}

}  // namespace velmora::pixelart::baseline
