/*
 * Finds pictures that would look like repeats in the catalogue. LikenessOf reduces each picture to
 * a small fixed grid, Compare counts how two grids differ, and NearIdentical holds those counts
 * against the slacks below. RepeatsOfEarlier walks the list in order and drops a picture by its
 * colourless name first, then by likeness to those already kept, so the order of the list decides
 * which of a group stays.
 */
#include "tools/catalogue_builder/near_duplicates.h"

#include <cctype>
#include <cmath>
#include <set>

namespace velmora::tools {
namespace {

constexpr int kSide = PictureLikeness::kSide;
constexpr int kCells = kSide * kSide;
// Cells of the sample that may differ and still count as the same picture.
constexpr int kOutlineSlack = kCells * 3 / 100;
// Integer division rounds down: of 256 cells, at most 7 may differ in outline and 15 in lines.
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
      // Takes the pixel at the middle of each sample cell: at width 32, x = 0 reads column 1 and x
      // = 15 column 31. The result stays below the width, and a picture narrower than the grid has
      // columns read more than once.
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
      // Looks only right and down, so a border is marked on one side of it. Palette entries are
      // compared, not colours, and -1 for transparent makes the outline an edge too.
      l.edge[i] = (x + 1 < kSide && sampled[i + 1] != entry) || (y + 1 < kSide && sampled[i + kSide] != entry);
    }
  return l;
}

LikenessDifference Compare(const PictureLikeness& a, const PictureLikeness& b) {
  LikenessDifference d;
  int shared = 0;
  for (int i = 0; i < kCells; ++i) {
    d.outline += a.visible[i] != b.visible[i];
    d.lines += a.edge[i] != b.edge[i];
    if (a.visible[i] && b.visible[i]) {
      ++shared;
      d.colour += std::sqrt(pixelart::DistanceSquared(a.lab[i], b.lab[i]));
    }
  }
  // With no cell visible in both there is no mean to take; 1.0 is far above kColourSlack, so such
  // a pair, even two empty pictures, does not match.
  d.colour = shared > 0 ? d.colour / static_cast<float>(shared) : 1.0f;
  return d;
}

bool NearIdentical(const PictureLikeness& a, const PictureLikeness& b) {
  const LikenessDifference d = Compare(a, b);
  return d.outline <= kOutlineSlack && d.lines <= kLineSlack && d.colour < kColourSlack;
}

std::string ColourlessName(std::string_view name) {
  static const std::set<std::string> colours = {"red",   "orange", "yellow", "green", "blue", "purple", "brown",
                                                "black", "white",  "pink",   "grey",  "gray", "light"};
  std::string out, word;
  bool dropped = false;
  const auto flush = [&] {
    if (word.empty()) return;
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (colours.contains(lower)) {
      dropped = true;
    } else {
      out += (out.empty() ? "" : " ") + lower;
    }
    word.clear();
  };
  for (const char c : name) {
    if (c == ' ') flush();
    else word += c;
  }
  flush();
  // A name made only of colour words, such as "light blue", also gives an empty result, so it is
  // not matched by name.
  return dropped ? out : std::string();
}

std::vector<bool> RepeatsOfEarlier(const std::vector<ComparedPicture>& pictures) {
  std::vector<bool> repeats(pictures.size(), false);
  std::vector<std::size_t> kept;
  std::set<std::string> colourless;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string plain = ColourlessName(pictures[i].name);
    // insert fails when an earlier name left the same words: after "blue heart", "green heart" is
    // a repeat without a look at its cells. A plain "heart" gives an empty name and is judged by
    // likeness alone.
    if (!plain.empty() && !colourless.insert(plain).second) {
      repeats[i] = true;
      continue;
    }
    // Only kept pictures are compared, so a chain of small differences cannot drop a picture that
    // is unlike every kept one.
    for (const std::size_t k : kept)
      if (NearIdentical(*pictures[i].likeness, *pictures[k].likeness)) {
        repeats[i] = true;
        break;
      }
    if (!repeats[i]) kept.push_back(i);
  }
  return repeats;
}

}  // namespace velmora::tools
