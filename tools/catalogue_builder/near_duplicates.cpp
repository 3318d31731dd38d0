#include "tools/catalogue_builder/near_duplicates.h"

#include <cmath>

namespace velmora::tools {
namespace {

constexpr int kSide = PictureLikeness::kSide;
constexpr int kCells = kSide * kSide;
// Cells of the sample that may differ and still count as the same picture.
constexpr int kOutlineSlack = kCells * 3 / 100;
constexpr int kLineSlack = kCells * 6 / 100;
// Mean Oklab distance of the visible cells below which colours match.
constexpr float kColourSlack = 0.03f;

}  // namespace

PictureLikeness LikenessOf(const pixelart::PalettePicture& picture) {
  PictureLikeness l;
  l.visible.assign(kCells, false);
  l.edge.assign(kCells, false);
  l.lab.assign(kCells, {});
  if (picture.width <= 0 || picture.height <= 0) return l;
  std::vector<int32_t> sampled(kCells, -1);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int px = (2 * x + 1) * picture.width / (2 * kSide);
      const int py = (2 * y + 1) * picture.height / (2 * kSide);
      sampled[y * kSide + x] = picture.indices[static_cast<std::size_t>(py) * picture.width + px];
    }
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int i = y * kSide + x;
      const int32_t entry = sampled[i];
      l.visible[i] = entry >= 0;
      if (entry >= 0) {
        const pixelart::Rgba8 c = picture.palette[static_cast<std::size_t>(entry)];
        l.lab[i] = pixelart::SrgbBytesToOklab(c.r, c.g, c.b);
      }
      l.edge[i] = (x + 1 < kSide && sampled[i + 1] != entry) || (y + 1 < kSide && sampled[i + kSide] != entry);
    }
  return l;
}

bool NearIdentical(const PictureLikeness& a, const PictureLikeness& b, bool byColour) {
  int outline = 0, lines = 0, shared = 0;
  float colour = 0.0f;
  for (int i = 0; i < kCells; ++i) {
    outline += a.visible[i] != b.visible[i];
    lines += a.edge[i] != b.edge[i];
    if (a.visible[i] && b.visible[i]) {
      ++shared;
      colour += std::sqrt(pixelart::DistanceSquared(a.lab[i], b.lab[i]));
    }
  }
  if (outline > kOutlineSlack || lines > kLineSlack) return false;
  return !byColour || (shared > 0 && colour / static_cast<float>(shared) < kColourSlack);
}

std::vector<bool> RepeatsOfEarlier(const std::vector<const PictureLikeness*>& pictures, bool byColour) {
  std::vector<bool> repeats(pictures.size(), false);
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (const std::size_t k : kept)
      if (NearIdentical(*pictures[i], *pictures[k], byColour)) {
        repeats[i] = true;
        break;
      }
    if (!repeats[i]) kept.push_back(i);
  }
  return repeats;
}

}  // namespace velmora::tools
