/*
 * Counts and removes opaque cells that share their palette entry with none of their four
 * neighbours. Merging first measures the opaque cells and lists candidates, then walks that list
 * and repeats the same test before each change, because an earlier merge alters neighbours and use
 * counts. Only indices move between entries; the palette colours stay as they are.
 */
#include "pixelart/single_cell_islands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pixelart/colour_space.h"
#include "pixelart/paintable.h"

namespace velmora::pixelart {
namespace {

constexpr int kDx[4] = {1, -1, 0, 0};
constexpr int kDy[4] = {0, 0, 1, -1};

// Whether the cell at (x, y) shares its entry with none of its neighbours.
bool Alone(const PalettePicture& picture, int x, int y) {
  const int32_t own = picture.indices[static_cast<std::size_t>(y) * picture.width + x];
  for (int n = 0; n < 4; ++n) {
    const int nx = x + kDx[n], ny = y + kDy[n];
    // Positions past the edge are skipped, so the only cell of a 1 x 1 picture is alone. A
    // transparent neighbour holds -1 and never matches an opaque cell.
    if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
    if (picture.indices[static_cast<std::size_t>(ny) * picture.width + nx] == own) return false;
  }
  return true;
}

}  // namespace

IslandCount CountSingleCellIslands(const PalettePicture& picture) {
  std::vector<bool> paintable;
  for (const Rgba8 c : picture.palette) paintable.push_back(IsPaintable(c));
  IslandCount count;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int32_t index = picture.indices[static_cast<std::size_t>(y) * picture.width + x];
      // The transparent test comes first because -1 must not reach the lookup.
      if (index == PalettePicture::kTransparent || !paintable[static_cast<std::size_t>(index)]) continue;
      ++count.paintableCells;
      if (Alone(picture, x, y)) ++count.islands;
    }
  return count;
}

void MergeSingleCellIslands(PalettePicture& picture, const PixelImage& reference, IslandMerge merge) {
  if (!merge.active() || reference.width != picture.width || reference.height != picture.height) return;
  std::vector<Vec3> labs;
  for (const Rgba8 c : picture.palette) labs.push_back(SrgbBytesToLab(c.r, c.g, c.b));
  std::vector<int> counts = picture.Counts();
  const auto labAt = [&](std::size_t i) {
    const Rgba8 p = reference.pixels[i];
    return SrgbBytesToLab(p.r, p.g, p.b);
  };
  // The neighbour entry the island at (x, y) may take (-1: none) and what
  // that costs in CIEDE2000.
  const auto choice = [&](int x, int y, double* cost) -> int32_t {
    const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
    const int32_t own = picture.indices[i];
    // An entry down to one cell is refused, so merging never empties an entry.
    if (own == PalettePicture::kTransparent || counts[static_cast<std::size_t>(own)] < 2 || !Alone(picture, x, y))
      return -1;
    const Vec3 lab = labAt(i);
    const float now = std::sqrt(DistanceSquared(labs[static_cast<std::size_t>(own)], lab));
    // With within 5, worseBy 3 and now 4 the limit is max(5, 7) = 7. A worseBy of 0 counts as off;
    // otherwise it would still admit a neighbour nearer than the present colour.
    const float allowed = std::max(merge.within, merge.worseBy > 0.0f ? now + merge.worseBy : 0.0f);
    int32_t best = -1;
    float bestDistance = allowed * allowed;
    for (int n = 0; n < 4; ++n) {
      const int nx = x + kDx[n], ny = y + kDy[n];
      if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
      const int32_t neighbour = picture.indices[static_cast<std::size_t>(ny) * picture.width + nx];
      if (neighbour == PalettePicture::kTransparent) continue;
      const float d = DistanceSquared(labs[static_cast<std::size_t>(neighbour)], lab);
      // Distances stay squared, like the limit. The strict comparison refuses a neighbour exactly
      // at the limit, and on a tie the first in kDx order wins.
      if (d < bestDistance) bestDistance = d, best = neighbour;
    }
    // The neighbour is picked by plain Lab distance but priced in CIEDE2000, so the cost is
    // negative where it fits better.
    if (best >= 0)
      *cost = DeltaE2000(lab, labs[static_cast<std::size_t>(best)]) - DeltaE2000(lab, labs[static_cast<std::size_t>(own)]);
    return best;
  };

  struct Candidate {
    double cost;
    int x, y;
  };
  std::vector<Candidate> candidates;
  double total = 0.0;
  int cells = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
      const int32_t own = picture.indices[i];
      if (own == PalettePicture::kTransparent) continue;
      ++cells;
      if (merge.errorShare > 0.0f) total += DeltaE2000(labAt(i), labs[static_cast<std::size_t>(own)]);
      // Without a budget every cell is visited row by row, so one that a
      // merge before it leaves alone is merged too.
      double cost = 0.0;
      if (merge.errorShare <= 0.0f || choice(x, y, &cost) >= 0) candidates.push_back({cost, x, y});
    }
  double budget = std::numeric_limits<double>::infinity();
  if (merge.errorShare > 0.0f) {
    // With errorShare 0.02, total 500, minMeanRise 0.05 and 1000 opaque cells this is max(10, 50)
    // = 50, a sum over cells and not a mean.
    budget = std::max(merge.errorShare * total, static_cast<double>(merge.minMeanRise) * cells);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  }
  for (const Candidate& candidate : candidates) {
    double cost = 0.0;
    const int32_t best = choice(candidate.x, candidate.y, &cost);  // earlier merges may have changed it
    // Skips instead of stopping, since recomputed costs may no longer be in sorted order.
    if (best < 0 || cost > budget) continue;
    // A merge that lowers the error does not refill the budget.
    budget -= std::max(0.0, cost);
    int32_t& index = picture.indices[static_cast<std::size_t>(candidate.y) * picture.width + candidate.x];
    --counts[static_cast<std::size_t>(index)];
    ++counts[static_cast<std::size_t>(best)];
    index = best;
  }
}

}  // namespace velmora::pixelart
