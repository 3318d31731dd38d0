/*
 * Reduces a raster to a short palette plus one index per pixel. QuantisePalette works on distinct
 * colours weighted by pixel count: median cut supplies starting centres, k-means refines them in
 * Oklab, and the centres become byte colours to which each distinct colour is matched. The merge
 * functions then fold entries together through a redirect table, rewrite the pixel indices once at
 * the end and leave the renumbering to SortByUse. CollectPalette is a separate, exact route
 * without clustering.
 */
#include "pixelart/palette_quantiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "pixelart/colour_space.h"

namespace velmora::pixelart {
namespace {

// Packs red highest and drops alpha, so keys order by red, then green, then blue: (10, 20, 30)
// becomes 0x0A141E.
uint32_t Key(Rgba8 p) { return (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b; }
Rgba8 FromKey(uint32_t key) {
  return {static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key), 255};
}

// One distinct opaque colour with its pixel count.
struct Sample {
  uint32_t key = 0;
  Vec3 lab;
  double weight = 0.0;
};

std::vector<Sample> DistinctColours(const PixelImage& image) {
  std::vector<uint32_t> keys;
  keys.reserve(image.pixels.size());
  for (const Rgba8 p : image.pixels) {
    if (p.a != 0) keys.push_back(Key(p));
  }
  // Sorting puts equal colours side by side, so each run below yields one sample with its length
  // as weight. It also makes the sample order independent of where pixels lie in the picture.
  std::sort(keys.begin(), keys.end());
  std::vector<Sample> samples;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i;
    while (j < keys.size() && keys[j] == keys[i]) ++j;
    const Rgba8 c = FromKey(keys[i]);
    samples.push_back({keys[i], SrgbBytesToOklab(c.r, c.g, c.b), static_cast<double>(j - i)});
    i = j;
  }
  return samples;
}

float Axis(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The range must not be empty, since the sums are divided by its total weight.
Vec3 WeightedMean(const std::vector<Sample>& samples, std::size_t begin, std::size_t end) {
  double sum[3] = {0, 0, 0};
  double weight = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    sum[0] += samples[i].lab.x * samples[i].weight;
    sum[1] += samples[i].lab.y * samples[i].weight;
    sum[2] += samples[i].lab.z * samples[i].weight;
    weight += samples[i].weight;
  }
  return {static_cast<float>(sum[0] / weight), static_cast<float>(sum[1] / weight),
          static_cast<float>(sum[2] / weight)};
}

// Median cut: the box with the largest weighted spread is split at its
// weighted median along its widest axis, until there are `count` boxes.
std::vector<Vec3> MedianCutSeeds(std::vector<Sample> samples, int count) {
  struct Box {
    std::size_t begin, end;
    int axis = 0;
    double spread = 0.0;
  };
  // Spread is the weighted sum of squared deviations, not divided by the weight, so at equal
  // variance a box with more pixels is split first. A box with a single sample keeps spread 0.
  const auto measure = [&samples](Box& box) {
    box.spread = 0.0;
    if (box.end - box.begin < 2) return;
    const Vec3 mean = WeightedMean(samples, box.begin, box.end);
    double variance[3] = {0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i) {
      for (int a = 0; a < 3; ++a) {
        const double d = Axis(samples[i].lab, a) - Axis(mean, a);
        variance[a] += d * d * samples[i].weight;
      }
    }
    box.axis = static_cast<int>(std::max_element(variance, variance + 3) - variance);
    box.spread = variance[box.axis];
  };
  std::vector<Box> boxes{{0, samples.size()}};
  measure(boxes[0]);
  while (static_cast<int>(boxes.size()) < count) {
    auto widest = std::max_element(boxes.begin(), boxes.end(),
                                   [](const Box& a, const Box& b) { return a.spread < b.spread; });
    // No box holds differing colours any more, so fewer seeds than asked for are returned.
    if (widest->spread <= 0.0) break;
    Box box = *widest;
    const int axis = box.axis;
    // Only this box's own range is reordered, which keeps the begin and end of the other boxes
    // valid.
    std::stable_sort(samples.begin() + static_cast<std::ptrdiff_t>(box.begin),
                     samples.begin() + static_cast<std::ptrdiff_t>(box.end),
                     [axis](const Sample& a, const Sample& b) { return Axis(a.lab, axis) < Axis(b.lab, axis); });
    double total = 0.0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += samples[i].weight;
    double running = 0.0;
    std::size_t cut = box.begin + 1;
    // The loop stops before the last sample so that both halves keep at least one. Weights 5, 1, 2
    // reach half of 8 at once and cut after the first; weights 1, 1, 6 never reach it and cut
    // after the second.
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
      running += samples[i].weight;
      cut = i + 1;
      if (running >= total / 2.0) break;
    }
    Box low{box.begin, cut};
    Box high{cut, box.end};
    measure(low);
    measure(high);
    *widest = low;
    // Comes after the write through widest, because growing the vector can invalidate that
    // iterator.
    boxes.push_back(high);
  }
  std::vector<Vec3> seeds;
  for (const Box& box : boxes) seeds.push_back(WeightedMean(samples, box.begin, box.end));
  return seeds;
}

// Ties go to the lowest index, which keeps assignments repeatable. An empty list gives 0, so
// callers need at least one centre before using the result as an index.
std::size_t Nearest(const std::vector<Vec3>& centres, Vec3 lab) {
  std::size_t best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t c = 0; c < centres.size(); ++c) {
    const float d = DistanceSquared(centres[c], lab);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

// Lloyd iterations from the seeds until no sample changes its cluster.
std::vector<Vec3> KMeans(const std::vector<Sample>& samples, std::vector<Vec3> centres, int maxIterations) {
  // Starts at an index no centre has, so the first pass counts as a change for every sample and
  // the centres are recomputed at least once if iterations are allowed.
  std::vector<std::size_t> cluster(samples.size(), centres.size());
  for (int iteration = 0; iteration < maxIterations; ++iteration) {
    bool changed = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const std::size_t c = Nearest(centres, samples[i].lab);
      if (c != cluster[i]) {
        cluster[i] = c;
        changed = true;
      }
    }
    if (!changed) break;
    // Four slots per cluster: the three weighted coordinate sums, then the total weight.
    std::vector<double> sums(centres.size() * 4, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      double* s = &sums[cluster[i] * 4];
      s[0] += samples[i].lab.x * samples[i].weight;
      s[1] += samples[i].lab.y * samples[i].weight;
      s[2] += samples[i].lab.z * samples[i].weight;
      s[3] += samples[i].weight;
    }
    for (std::size_t c = 0; c < centres.size(); ++c) {
      const double* s = &sums[c * 4];
      // A centre that attracted no samples stays where it was, which avoids dividing by zero.
      if (s[3] > 0.0)
        centres[c] = {static_cast<float>(s[0] / s[3]), static_cast<float>(s[1] / s[3]),
                      static_cast<float>(s[2] / s[3])};
    }
  }
  return centres;
}

Rgba8 OklabToBytes(Vec3 lab) {
  const Vec3 linear = OklabToLinear(lab);
  // An Oklab mean can fall outside the sRGB range; LinearToSrgb clamps each channel.
  return {LinearToSrgb(linear.x), LinearToSrgb(linear.y), LinearToSrgb(linear.z), 255};
}

// The colour on the 1 / levels lattice nearest to `colour` in Oklab, among
// the eight corners of the lattice cell around it.
Rgba8 SnapToLevels(Rgba8 colour, float levels) {
  // Gives the lattice bytes below and above a channel. With levels 4, channel 100 sits at step
  // 1.57, so the candidates are 64 and 128. The clamp matters for fractional levels: at 2.5,
  // channel 255 rounds up to step 3, which would otherwise exceed 1.
  const auto corners = [levels](uint8_t channel) {
    const float steps = channel / 255.0f * levels;
    const auto byteOf = [levels](float step) {
      return static_cast<uint8_t>(std::lround(std::clamp(step / levels, 0.0f, 1.0f) * 255.0f));
    };
    return std::array<uint8_t, 2>{byteOf(std::floor(steps)), byteOf(std::ceil(steps))};
  };
  const auto rs = corners(colour.r);
  const auto gs = corners(colour.g);
  const auto bs = corners(colour.b);
  const Vec3 target = SrgbBytesToOklab(colour.r, colour.g, colour.b);
  Rgba8 best = colour;
  float bestDistance = std::numeric_limits<float>::max();
  for (const uint8_t r : rs)
    for (const uint8_t g : gs)
      for (const uint8_t b : bs) {
        const float d = DistanceSquared(SrgbBytesToOklab(r, g, b), target);
        if (d < bestDistance) {
          bestDistance = d;
          best = {r, g, b, 255};
        }
      }
  return best;
}

// Palette entries most used first, ties by colour, so output never depends
// on the order clusters were found in.
void SortByUse(PalettePicture& picture) {
  const std::vector<int> counts = picture.Counts();
  std::vector<int32_t> order(picture.palette.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    if (counts[a] != counts[b]) return counts[a] > counts[b];
    return Key(picture.palette[a]) < Key(picture.palette[b]);
  });
  // Maps old entry numbers to new ones. Counts 2, 0, 5 give the order 2, 0, 1, so old entry 2
  // becomes 0 and old entry 0 becomes 1. The unused entry 1 gets no valid number, which is
  // harmless as no pixel refers to it.
  std::vector<int32_t> newIndex(order.size());
  std::vector<Rgba8> palette;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (counts[order[i]] == 0) continue;
    newIndex[order[i]] = static_cast<int32_t>(palette.size());
    palette.push_back(picture.palette[order[i]]);
  }
  for (int32_t& index : picture.indices) {
    if (index != PalettePicture::kTransparent) index = newIndex[index];
  }
  picture.palette = std::move(palette);
}

}  // namespace

PalettePicture CollectPalette(const PixelImage& image) {
  PalettePicture picture{image.width, image.height, {}, std::vector<int32_t>(image.pixels.size())};
  std::unordered_map<uint32_t, int32_t> entries;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba8 p = image.pixels[i];
    if (p.a == 0) {
      picture.indices[i] = PalettePicture::kTransparent;
      continue;
    }
    // The current palette size is the index a new colour will get; for a colour already present,
    // try_emplace leaves the stored index alone.
    auto [it, added] = entries.try_emplace(Key(p), static_cast<int32_t>(picture.palette.size()));
    if (added) picture.palette.push_back({p.r, p.g, p.b, 255});
    picture.indices[i] = it->second;
  }
  return picture;
}

// The surviving entry keeps its own colour rather than a blend, so labs stays valid through all
// rounds. Each merge sets one count to 0, which marks the entry as gone and guarantees that the
// loop ends.
void MergeLookalikes(PalettePicture& picture, float minDistance) {
  std::vector<int> counts = picture.Counts();
  std::vector<Vec3> labs;
  for (const Rgba8 c : picture.palette) labs.push_back(SrgbBytesToOklab(c.r, c.g, c.b));
  std::vector<int32_t> target(picture.palette.size());
  std::iota(target.begin(), target.end(), 0);
  // Squared because DistanceSquared takes no root.
  const float limit = minDistance * minDistance;
  while (true) {
    int keep = -1, drop = -1;
    // Starting at the limit with a strict comparison leaves a pair exactly minDistance apart
    // unmerged.
    float closest = limit;
    for (std::size_t a = 0; a < counts.size(); ++a) {
      if (counts[a] == 0) continue;
      for (std::size_t b = a + 1; b < counts.size(); ++b) {
        if (counts[b] == 0) continue;
        const float d = DistanceSquared(labs[a], labs[b]);
        if (d >= closest) continue;
        closest = d;
        // At equal counts the lower index wins.
        const bool aWins = counts[a] >= counts[b];
        keep = static_cast<int>(aWins ? a : b);
        drop = static_cast<int>(aWins ? b : a);
      }
    }
    if (drop < 0) break;
    counts[static_cast<std::size_t>(keep)] += counts[static_cast<std::size_t>(drop)];
    counts[static_cast<std::size_t>(drop)] = 0;
    // Entries merged earlier must follow along: if 3 already points to 1 and 1 now joins 0, both
    // end up at 0.
    for (int32_t& t : target) {
      if (t == drop) t = keep;
    }
  }
  for (int32_t& index : picture.indices) {
    if (index != PalettePicture::kTransparent) index = target[static_cast<std::size_t>(index)];
  }
  SortByUse(picture);
}

void MergeSpeckles(PalettePicture& picture, int maxPixels) {
  std::vector<int> counts = picture.Counts();
  std::vector<Vec3> labs;
  for (const Rgba8 c : picture.palette) labs.push_back(SrgbBytesToOklab(c.r, c.g, c.b));
  std::vector<int32_t> target(picture.palette.size());
  std::iota(target.begin(), target.end(), 0);
  // Counts are updated after each merge, so a speckle can outgrow the limit. With maxPixels 3 and
  // counts 10, 3, 2, the 2 goes first; if it joins the 3, the result of 5 stays.
  while (true) {
    int used = 0;
    int smallest = -1;
    for (std::size_t e = 0; e < counts.size(); ++e) {
      if (counts[e] == 0) continue;
      ++used;
      if (counts[e] <= maxPixels && (smallest < 0 || counts[e] < counts[static_cast<std::size_t>(smallest)]))
        smallest = static_cast<int>(e);
    }
    // A maxPixels of 0 stops here at once, since entries in use have at least one pixel. A sole
    // remaining entry has nothing to join, however small it is.
    if (smallest < 0 || used < 2) break;
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t e = 0; e < counts.size(); ++e) {
      if (counts[e] == 0 || static_cast<int>(e) == smallest) continue;
      const float d = DistanceSquared(labs[e], labs[static_cast<std::size_t>(smallest)]);
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = static_cast<int>(e);
      }
    }
    counts[static_cast<std::size_t>(nearest)] += counts[static_cast<std::size_t>(smallest)];
    counts[static_cast<std::size_t>(smallest)] = 0;
    for (int32_t& t : target) {
      if (t == smallest) t = nearest;
    }
  }
  // All redirects are final by now, so one lookup per pixel is enough.
  for (int32_t& index : picture.indices) {
    if (index != PalettePicture::kTransparent) index = target[static_cast<std::size_t>(index)];
  }
  SortByUse(picture);
}

PalettePicture QuantisePalette(const PixelImage& image, const QuantiseOptions& options) {
  const int colours = std::max(1, options.colours);
  const std::vector<Sample> samples = DistinctColours(image);

  std::vector<Rgba8> palette;
  if (static_cast<int>(samples.size()) <= colours) {
    for (const Sample& s : samples) palette.push_back(FromKey(s.key));
  } else {
    const std::vector<Vec3> centres = KMeans(samples, MedianCutSeeds(samples, colours), options.maxIterations);
    for (const Vec3& centre : centres) palette.push_back(OklabToBytes(centre));
  }
  // Snapping precedes the matching below, so pixels are assigned by the colours that will really
  // be shown.
  if (options.paletteLevels > 0.0f) {
    for (Rgba8& c : palette) c = SnapToLevels(c, options.paletteLevels);
  }
  // Snapping or rounding can make two entries equal: keep one of each.
  std::sort(palette.begin(), palette.end(), [](Rgba8 a, Rgba8 b) { return Key(a) < Key(b); });
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());

  std::vector<Vec3> labs;
  for (const Rgba8 c : palette) labs.push_back(SrgbBytesToOklab(c.r, c.g, c.b));
  std::unordered_map<uint32_t, int32_t> entryOf;
  // Matches against the finished palette instead of reusing the k-means clusters, because
  // rounding, snapping and the removal of duplicates may change which entry is nearest. Doing it
  // per distinct colour leaves only a lookup per pixel.
  for (const Sample& s : samples) entryOf[s.key] = static_cast<int32_t>(Nearest(labs, s.lab));

  PalettePicture picture{image.width, image.height, std::move(palette), std::vector<int32_t>(image.pixels.size())};
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba8 p = image.pixels[i];
    // Every pixel with nonzero alpha contributed its key to samples, so the lookup finds an entry.
    // A fully transparent picture gets an empty palette and no valid index.
    picture.indices[i] = p.a == 0 ? PalettePicture::kTransparent : entryOf[Key(p)];
  }
  // Lookalikes go first so that several rare but similar shades can pool their pixels and survive
  // the speckle limit. MergeSpeckles runs even with a limit of 0, as its SortByUse drops unused
  // entries and sets the final order.
  if (options.minDistance > 0.0f) MergeLookalikes(picture, options.minDistance);
  MergeSpeckles(picture, options.speckleMaxPixels);
  return picture;
}

}  // namespace velmora::pixelart
