#include "pixelart/palette_quantiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <unordered_map>

#include "pixelart/colour_space.h"
#include "pixelart/paintable.h"

namespace velmora::pixelart {
namespace {

uint32_t Key(Rgba8 p) { return (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b; }
Rgba8 FromKey(uint32_t key) {
  return {static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key), 255};
}
Vec3 LabOf(Rgba8 c) { return SrgbBytesToLab(c.r, c.g, c.b); }

// CIELAB with its lightness and chroma rescaled by the weights CIEDE2000
// gives them (SL and SC), for photos also near-neutral colours' a axis
// stretched as it stretches them (G): equal steps here are about equally
// visible differences, so k-means spends its colours where a player can
// tell them apart (not on saturated or very dark shades the eye cannot
// separate, nor too few on a dark photo's greys).
class ClusterSpace {
 public:
  static const ClusterSpace& For(const QuantiseOptions& options) {
    static const ClusterSpace plain(false), stretched(true);
    return options.stretchNeutrals ? stretched : plain;
  }
  Vec3 FromLab(Vec3 lab) const {
    const float a = stretchNeutrals_ ? lab.y * (1.0f + NeutralStretch(std::hypot(lab.y, lab.z))) : lab.y;
    const float c = std::hypot(a, lab.z);
    const float scale = c > 0.0f ? std::log1p(kChroma * c) / kChroma / c : 1.0f;
    return {Lightness(lab.x), a * scale, lab.z * scale};
  }
  Vec3 ToLab(Vec3 p) const {
    const float c = std::hypot(p.y, p.z);
    const float scale = c > 0.0f ? std::expm1(kChroma * c) / kChroma / c : 1.0f;
    const float stretched = p.y * scale, b = p.z * scale;
    // The stretch depends on the chroma before it: fixed-point steps (each
    // at least halves the error).
    float a = stretched;
    if (stretchNeutrals_) {
      a = stretched / 1.25f;
      for (int i = 0; i < 12; ++i) a = stretched / (1.0f + NeutralStretch(std::hypot(a, b)));
    }
    return {InverseLightness(p.x), a, b};
  }

 private:
  // CIEDE2000 stretches the a axis of near-neutral colours (greys, dark and
  // dim tones) by up to 1.5 (its G factor, 25^7 = 6103515625): without it
  // the clustering under-counts their red-green differences.
  static float NeutralStretch(float chroma) {
    const float c7 = std::pow(chroma, 7.0f);
    return 0.5f * (1.0f - std::sqrt(c7 / (c7 + 6103515625.0f)));
  }
  static constexpr float kChroma = 0.045f;
  static constexpr int kSteps = 1000;  // table steps over L 0 .. 100

  explicit ClusterSpace(bool stretchNeutrals) : stretchNeutrals_(stretchNeutrals), table_(kSteps + 1) {
    // The integral of 1 / SL over lightness.
    double sum = 0.0;
    for (int i = 0; i <= kSteps; ++i) {
      table_[static_cast<std::size_t>(i)] = static_cast<float>(sum);
      const double l = (i + 0.5) * 100.0 / kSteps - 50.0;
      sum += (100.0 / kSteps) / (1.0 + 0.015 * l * l / std::sqrt(20.0 + l * l));
    }
  }
  float Lightness(float l) const {
    const float at = std::clamp(l, 0.0f, 100.0f) * (kSteps / 100.0f);
    const int i = std::min(static_cast<int>(at), kSteps - 1);
    const float t = at - static_cast<float>(i);
    const float v = table_[static_cast<std::size_t>(i)] * (1.0f - t) + table_[static_cast<std::size_t>(i) + 1] * t;
    // Beyond the range (out-of-gamut arithmetic), at slope 1.
    return v + (l < 0.0f ? l : l > 100.0f ? l - 100.0f : 0.0f);
  }
  float InverseLightness(float v) const {
    if (v <= table_.front()) return v - table_.front();
    if (v >= table_.back()) return 100.0f + (v - table_.back());
    const auto it = std::upper_bound(table_.begin(), table_.end(), v);
    const std::size_t i = static_cast<std::size_t>(it - table_.begin()) - 1;
    const float t = (v - table_[i]) / (table_[i + 1] - table_[i]);
    return (static_cast<float>(i) + t) * (100.0f / kSteps);
  }

  bool stretchNeutrals_;
  std::vector<float> table_;
};

// One distinct opaque colour with its pixel count.
struct Sample {
  uint32_t key = 0;
  Vec3 point;  // in the clustering space
  float weight = 0.0f;
};

std::vector<Sample> DistinctColours(const PixelImage& image, const ClusterSpace& space) {
  std::vector<uint32_t> keys;
  keys.reserve(image.pixels.size());
  for (const Rgba8 p : image.pixels) {
    if (p.a != 0) keys.push_back(Key(p));
  }
  std::sort(keys.begin(), keys.end());
  std::vector<Sample> samples;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i;
    while (j < keys.size() && keys[j] == keys[i]) ++j;
    samples.push_back({keys[i], space.FromLab(LabOf(FromKey(keys[i]))), static_cast<float>(j - i)});
    i = j;
  }
  return samples;
}

// Uniform numbers in [0, 1) from a fixed seed, the same on every platform
// (the standard distributions are not).
class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  double Next() { return static_cast<double>(engine_() >> 5) / 134217728.0; }

 private:
  std::mt19937 engine_;
};

// The index whose running weight first passes `target`.
template <typename WeightOf>
std::size_t PickByWeight(std::size_t count, double target, WeightOf weightOf) {
  double running = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    running += weightOf(i);
    if (running > target) return i;
  }
  return count - 1;
}

// Weighted k-means over the samples with centres re-computed after every
// reassignment, merge or split.
class Clustering {
 public:
  explicit Clustering(const std::vector<Sample>& samples) : samples_(samples), assigned_(samples.size(), 0) {}

  std::vector<Vec3> centres;

  // k-means++ with a few candidates per step (the best of them by the
  // error it leaves), from the caller's fixed-seed numbers.
  void Seed(int count, Random& random) {
    const std::size_t n = samples_.size();
    std::vector<float> nearest(n, std::numeric_limits<float>::max());
    const auto add = [&](std::size_t s) {
      centres.push_back(samples_[s].point);
      for (std::size_t i = 0; i < n; ++i) nearest[i] = std::min(nearest[i], DistanceSquared(samples_[i].point, samples_[s].point));
    };
    double totalWeight = 0.0;
    for (const Sample& s : samples_) totalWeight += s.weight;
    add(PickByWeight(n, random.Next() * totalWeight, [&](std::size_t i) { return samples_[i].weight; }));
    const int candidates = 2 + static_cast<int>(std::log(static_cast<double>(std::max(count, 1))));
    while (static_cast<int>(centres.size()) < count) {
      double potential = 0.0;
      for (std::size_t i = 0; i < n; ++i) potential += samples_[i].weight * nearest[i];
      if (!(potential > 0.0)) break;
      std::size_t best = 0;
      double bestPotential = std::numeric_limits<double>::max();
      for (int t = 0; t < candidates; ++t) {
        const std::size_t c =
            PickByWeight(n, random.Next() * potential, [&](std::size_t i) { return samples_[i].weight * nearest[i]; });
        double left = 0.0;
        for (std::size_t i = 0; i < n; ++i)
          left += samples_[i].weight * std::min(nearest[i], DistanceSquared(samples_[i].point, samples_[c].point));
        if (left < bestPotential) bestPotential = left, best = c;
      }
      add(best);
    }
    AssignAll();
  }

  // Centres taken as they are, every sample to its nearest.
  void Start(std::vector<Vec3> given) {
    centres = std::move(given);
    AssignAll();
  }

  // Lloyd iterations until no sample changes its centre. A sample stays
  // without a search when it is within half the distance from its centre to
  // that centre's nearest other centre. A centre left without samples moves
  // to the sample that its own centre serves worst.
  void Iterate(int iterations) {
    for (int iteration = 0; iteration < iterations; ++iteration) {
      Recentre();
      const std::size_t k = centres.size();
      std::vector<float> reach(k, std::numeric_limits<float>::max());
      for (std::size_t a = 0; a < k; ++a)
        for (std::size_t b = a + 1; b < k; ++b) {
          const float d = DistanceSquared(centres[a], centres[b]) / 4.0f;
          reach[a] = std::min(reach[a], d);
          reach[b] = std::min(reach[b], d);
        }
      bool changed = false;
      for (std::size_t i = 0; i < samples_.size(); ++i) {
        const std::size_t a = assigned_[i];
        if (DistanceSquared(samples_[i].point, centres[a]) <= reach[a]) continue;
        const std::size_t c = Nearest(samples_[i].point);
        if (c != a) assigned_[i] = c, changed = true;
      }
      if (!changed) break;
    }
    Recentre();
  }

  // Each listed pair's second centre joins its first (a centre in one
  // pair at most); the joined centres go.
  void Merge(const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    std::vector<std::size_t> target(centres.size());
    std::iota(target.begin(), target.end(), std::size_t{0});
    std::vector<bool> gone(centres.size(), false);
    for (const auto& [keep, drop] : pairs) target[drop] = keep, gone[drop] = true;
    std::vector<std::size_t> index(centres.size());
    std::vector<Vec3> kept;
    for (std::size_t c = 0; c < centres.size(); ++c)
      if (!gone[c]) index[c] = kept.size(), kept.push_back(centres[c]);
    for (std::size_t& c : assigned_) c = index[target[c]];
    centres = std::move(kept);
    Recentre();
  }

  // New centres, up to `count`, each at the sample farthest from its own
  // centre within one of the clusters of the largest weighted error (the
  // worst first, one new centre per cluster). Returns how many were made:
  // fewer when fewer clusters have any error.
  int SplitWorst(int count) {
    std::vector<double> error(centres.size(), 0.0);
    std::vector<std::size_t> farthest(centres.size(), 0);
    std::vector<float> farthestDistance(centres.size(), -1.0f);
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      const std::size_t c = assigned_[i];
      const float d = DistanceSquared(samples_[i].point, centres[c]);
      error[c] += samples_[i].weight * d;
      if (d > farthestDistance[c]) farthestDistance[c] = d, farthest[c] = i;
    }
    std::vector<std::size_t> order(centres.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return error[a] > error[b]; });
    int made = 0;
    for (const std::size_t c : order) {
      if (made == count || !(error[c] > 0.0)) break;
      centres.push_back(samples_[farthest[c]].point);
      assigned_[farthest[c]] = centres.size() - 1;
      ++made;
    }
    return made;
  }

  // Weights and how many distinct colours each centre serves; the key of
  // one of them.
  struct Cluster {
    double weight = 0.0;
    int members = 0;
    uint32_t someKey = 0;
  };
  std::vector<Cluster> Clusters() const {
    std::vector<Cluster> clusters(centres.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      Cluster& c = clusters[assigned_[i]];
      c.weight += samples_[i].weight;
      ++c.members;
      c.someKey = samples_[i].key;
    }
    return clusters;
  }

 private:
  std::size_t Nearest(const Vec3& lab) const {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t c = 0; c < centres.size(); ++c) {
      const float d = DistanceSquared(centres[c], lab);
      if (d < bestDistance) bestDistance = d, best = c;
    }
    return best;
  }

  void AssignAll() {
    for (std::size_t i = 0; i < samples_.size(); ++i) assigned_[i] = Nearest(samples_[i].point);
  }

  void Recentre() {
    std::vector<std::array<double, 4>> sums(centres.size(), {0.0, 0.0, 0.0, 0.0});
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      std::array<double, 4>& s = sums[assigned_[i]];
      const Sample& sample = samples_[i];
      s[0] += sample.point.x * sample.weight;
      s[1] += sample.point.y * sample.weight;
      s[2] += sample.point.z * sample.weight;
      s[3] += sample.weight;
    }
    for (std::size_t c = 0; c < centres.size(); ++c) {
      const std::array<double, 4>& s = sums[c];
      if (s[3] > 0.0) {
        centres[c] = {static_cast<float>(s[0] / s[3]), static_cast<float>(s[1] / s[3]), static_cast<float>(s[2] / s[3])};
        continue;
      }
      // An empty centre takes over the worst served sample.
      std::size_t worst = 0;
      float worstError = -1.0f;
      for (std::size_t i = 0; i < samples_.size(); ++i) {
        const float e = samples_[i].weight * DistanceSquared(samples_[i].point, centres[assigned_[i]]);
        if (e > worstError) worstError = e, worst = i;
      }
      centres[c] = samples_[worst].point;
      assigned_[worst] = c;
    }
  }

  const std::vector<Sample>& samples_;
  std::vector<std::size_t> assigned_;
};

// The colour on the 1 / levels lattice nearest to `colour` in the
// clustering space, among the eight corners of the lattice cell around it.
Rgba8 SnapToLevels(Rgba8 colour, float levels, const ClusterSpace& space) {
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
  const Vec3 target = space.FromLab(SrgbBytesToLab(colour.r, colour.g, colour.b));
  Rgba8 best = colour;
  float bestDistance = std::numeric_limits<float>::max();
  for (const uint8_t r : rs)
    for (const uint8_t g : gs)
      for (const uint8_t b : bs) {
        const float d = DistanceSquared(space.FromLab(SrgbBytesToLab(r, g, b)), target);
        if (d < bestDistance) {
          bestDistance = d;
          best = {r, g, b, 255};
        }
      }
  return best;
}

// The palette colours of the clustering's centres as the puzzle will show
// them: a centre serving one distinct colour is that colour exactly.
std::vector<Rgba8> PaletteColours(const Clustering& clustering, const QuantiseOptions& options) {
  const std::vector<Clustering::Cluster> clusters = clustering.Clusters();
  std::vector<Rgba8> colours;
  for (std::size_t c = 0; c < clustering.centres.size(); ++c) {
    Rgba8 colour;
    if (clusters[c].members == 1) {
      colour = FromKey(clusters[c].someKey);
    } else {
      const Rgb8 bytes = LabToSrgbBytes(ClusterSpace::For(options).ToLab(clustering.centres[c]));
      colour = {bytes.r, bytes.g, bytes.b, 255};
    }
    if (options.paletteLevels > 0.0f) colour = SnapToLevels(colour, options.paletteLevels, ClusterSpace::For(options));
    if (options.keepPaintable) colour = NearestPaintable(colour, options.paletteLevels);
    colours.push_back(colour);
  }
  return colours;
}

// Pairs of palette colours closer than `limit` in CIEDE2000, closest
// first, each colour in one pair at most.
std::vector<std::pair<std::size_t, std::size_t>> TooClose(const std::vector<Rgba8>& colours, double limit) {
  std::vector<Vec3> labs;
  for (const Rgba8 c : colours) labs.push_back(LabOf(c));
  struct Close {
    double distance;
    std::size_t a, b;
  };
  std::vector<Close> close;
  for (std::size_t a = 0; a < labs.size(); ++a)
    for (std::size_t b = a + 1; b < labs.size(); ++b) {
      const double d = colours[a] == colours[b] ? 0.0 : DeltaE2000(labs[a], labs[b]);
      if (d < limit) close.push_back({d, a, b});
    }
  std::stable_sort(close.begin(), close.end(), [](const Close& x, const Close& y) { return x.distance < y.distance; });
  std::vector<bool> taken(colours.size(), false);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (const Close& c : close) {
    if (taken[c.a] || taken[c.b]) continue;
    taken[c.a] = taken[c.b] = true;
    pairs.emplace_back(c.a, c.b);
  }
  return pairs;
}

// Fills a palette that the separation left short of `colours` (a dim or
// dark photo, whose tones crowd together): from the samples the palette
// serves worst, each snapped to the lattice and kept paintable, the one
// that takes the most error off the picture joins, as long as it stands at
// least `limit` apart from every colour there is and at least `minWeight`
// of the picture would take it. The colours already chosen stay as they
// are, so the separation holds.
void FillShortPalette(std::vector<Rgba8>& palette, const std::vector<Sample>& samples, int colours, double limit,
                      double minWeight, const QuantiseOptions& options) {
  if (static_cast<int>(palette.size()) >= colours || palette.empty()) return;
  const ClusterSpace& space = ClusterSpace::For(options);
  std::vector<Vec3> labs;
  for (const Rgba8 c : palette) labs.push_back(LabOf(c));
  std::vector<float> error(samples.size(), std::numeric_limits<float>::max());
  for (const Vec3& lab : labs) {
    const Vec3 point = space.FromLab(lab);
    for (std::size_t i = 0; i < samples.size(); ++i) error[i] = std::min(error[i], DistanceSquared(samples[i].point, point));
  }
  // The candidates: the colours of the samples served worst, as the
  // palette would show them, each once; their gain is judged on at most
  // kJudged samples spread over the picture (a large grid stays quick).
  constexpr std::size_t kCandidates = 96;
  constexpr std::size_t kJudged = 4096;
  const std::size_t stride = std::max<std::size_t>(1, samples.size() / kJudged);
  std::vector<std::size_t> order(samples.size());
  std::vector<Rgba8> candidates;
  // Each sample's colour as the palette would show it, made when first needed.
  std::vector<Rgba8> shown(samples.size());
  std::vector<bool> made(samples.size(), false);
  const auto shownColour = [&](std::size_t i) {
    if (!made[i]) {
      Rgba8 colour = FromKey(samples[i].key);
      if (options.paletteLevels > 0.0f) colour = SnapToLevels(colour, options.paletteLevels, ClusterSpace::For(options));
      if (options.keepPaintable) colour = NearestPaintable(colour, options.paletteLevels);
      shown[i] = colour;
      made[i] = true;
    }
    return shown[i];
  };
  while (static_cast<int>(palette.size()) < colours) {
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto worse = [&](std::size_t a, std::size_t b) {
      const float ea = samples[a].weight * error[a], eb = samples[b].weight * error[b];
      return ea != eb ? ea > eb : a < b;  // a total order: the same result with every library
    };
    const std::size_t worst = std::min(order.size(), kCandidates * 8);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(worst), order.end(), worse);
    candidates.clear();
    for (std::size_t k = 0; k < worst && candidates.size() < kCandidates; ++k) {
      const Rgba8 candidate = shownColour(order[k]);
      if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) candidates.push_back(candidate);
    }
    double bestGain = 0.0;
    Rgba8 best{};
    Vec3 bestPoint{};
    for (const Rgba8 candidate : candidates) {
      const Vec3 lab = LabOf(candidate);
      bool apart = true;
      for (const Vec3& other : labs) apart = apart && DeltaE2000(lab, other) >= limit;
      if (!apart) continue;
      const Vec3 point = space.FromLab(lab);
      double gain = 0.0, taken = 0.0;
      for (std::size_t i = 0; i < samples.size(); i += stride) {
        const float d = DistanceSquared(samples[i].point, point);
        if (d < error[i]) gain += samples[i].weight * (error[i] - d), taken += samples[i].weight;
      }
      if (taken * static_cast<double>(stride) >= minWeight && gain > bestGain) bestGain = gain, best = candidate, bestPoint = point;
    }
    if (!(bestGain > 0.0)) return;
    palette.push_back(best);
    labs.push_back(LabOf(best));
    for (std::size_t i = 0; i < samples.size(); ++i) error[i] = std::min(error[i], DistanceSquared(samples[i].point, bestPoint));
  }
}

// Iterations after a merge or a split, to settle the centres again.
constexpr int kSettleIterations = 10;
// Rounds that settle the centres on the lattice of the palette's colours.
constexpr int kLatticeSteps = 4;

}  // namespace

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

double ClosestPairDeltaE2000(const PalettePicture& picture) {
  const std::vector<int> counts = picture.Counts();
  std::vector<Vec3> labs;
  for (std::size_t i = 0; i < picture.palette.size(); ++i)
    if (counts[i] > 0) labs.push_back(LabOf(picture.palette[i]));
  double closest = std::numeric_limits<double>::max();
  for (std::size_t a = 0; a < labs.size(); ++a)
    for (std::size_t b = a + 1; b < labs.size(); ++b) closest = std::min(closest, DeltaE2000(labs[a], labs[b]));
  return labs.size() < 2 ? 0.0 : closest;
}

PalettePicture QuantisePalette(const PixelImage& image, const QuantiseOptions& options) {
  const int colours = std::max(1, options.colours);
  const ClusterSpace& space = ClusterSpace::For(options);
  const std::vector<Sample> samples = DistinctColours(image, space);
  PalettePicture picture{image.width, image.height, {}, std::vector<int32_t>(image.pixels.size(), PalettePicture::kTransparent)};
  if (samples.empty()) return picture;

  Clustering clustering(samples);
  if (static_cast<int>(samples.size()) <= colours) {
    std::vector<Vec3> exact;
    for (const Sample& s : samples) exact.push_back(s.point);
    clustering.Start(std::move(exact));
  } else {
    Random random(options.seed);
    clustering.Seed(colours, random);
    clustering.Iterate(options.maxIterations);
  }

  // Colours a player could not tell apart merge; the colour freed goes
  // where the error is largest, as long as there is error to spend it on
  // and a budget for it (so a picture without that many distinguishable
  // colours ends with fewer).
  std::vector<Rgba8> palette = PaletteColours(clustering, options);
  int splitsLeft = colours;
  const double limit = std::max<double>(options.minDeltaE2000, 1e-9);  // identical colours merge in any case
  for (auto pairs = TooClose(palette, limit); !pairs.empty(); pairs = TooClose(palette, limit)) {
    clustering.Merge(pairs);
    if (static_cast<int>(samples.size()) > colours) {
      splitsLeft -= clustering.SplitWorst(std::min<int>(splitsLeft, static_cast<int>(pairs.size())));
    }
    clustering.Iterate(kSettleIterations);
    palette = PaletteColours(clustering, options);
  }

  // The palette colours are the centres' colours moved onto the lattice:
  // a few more steps of k-means with the moved centres settle each on the
  // colours it now serves.
  for (int step = 0; step < kLatticeSteps && (options.paletteLevels > 0.0f || options.keepPaintable); ++step) {
    std::vector<Vec3> moved;
    for (const Rgba8 c : palette) moved.push_back(space.FromLab(LabOf(c)));
    clustering.Start(std::move(moved));
    clustering.Iterate(1);
    std::vector<Rgba8> settled = PaletteColours(clustering, options);
    for (auto pairs = TooClose(settled, limit); !pairs.empty(); pairs = TooClose(settled, limit)) {
      clustering.Merge(pairs);
      settled = PaletteColours(clustering, options);
    }
    if (settled == palette) break;
    palette = std::move(settled);
  }

  if (options.fillShortPalette) {
    double total = 0.0;
    for (const Sample& s : samples) total += s.weight;
    FillShortPalette(palette, samples, colours, limit, std::max(2.0, total / 512.0), options);
  }

  std::vector<Vec3> labs;
  for (const Rgba8 c : palette) labs.push_back(space.FromLab(LabOf(c)));
  std::unordered_map<uint32_t, int32_t> entryOf;
  for (const Sample& s : samples) {
    int32_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t c = 0; c < labs.size(); ++c) {
      const float d = DistanceSquared(labs[c], s.point);
      if (d < bestDistance) bestDistance = d, best = static_cast<int32_t>(c);
    }
    entryOf[s.key] = best;
  }
  picture.palette = std::move(palette);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba8 p = image.pixels[i];
    if (p.a != 0) picture.indices[i] = entryOf[Key(p)];
  }
  if (options.speckleMaxPixels > 0) MergeSpeckles(picture, options.speckleMaxPixels);
  SortByUse(picture);
  return picture;
}

}  // namespace velmora::pixelart
