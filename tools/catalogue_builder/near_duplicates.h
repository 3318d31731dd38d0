#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pixelart/colour_space.h"
#include "pixelart/pixel_image.h"

namespace velmora::tools {

// A small likeness of a picture for finding near-identical ones: on a
// 16 x 16 sample, which cells are visible, where one colour area meets
// another, and each cell's colour.
struct PictureLikeness {
  static constexpr int kSide = 16;
  std::vector<bool> visible;
  std::vector<bool> edge;
  std::vector<pixelart::Vec3> lab;  // Oklab of a visible cell
};

PictureLikeness LikenessOf(const pixelart::PalettePicture& picture);

// How two likenesses differ: cells of the sample whose visibility differs,
// cells where an edge is in one and not the other, and the mean Oklab
// distance over the cells visible in both.
struct LikenessDifference {
  int outline = 0;
  int lines = 0;
  float colour = 0.0f;
};
LikenessDifference Compare(const PictureLikeness& a, const PictureLikeness& b);

// Near-identical: the same outline, the same inner lines and the same
// colours (clock faces, keycaps, flags such as Norway and Svalbard).
bool NearIdentical(const PictureLikeness& a, const PictureLikeness& b);

// A name without its colour words ("blue heart" -> "heart", "large orange
// diamond" -> "large diamond"): pictures that differ by a colour word alone
// are one picture in other paint. Empty for a name without a colour word.
std::string ColourlessName(std::string_view name);

// One picture for the near-identical test: its likeness and its name.
struct ComparedPicture {
  const PictureLikeness* likeness = nullptr;
  std::string name;
};

// For pictures in list order, whether each one repeats an earlier kept one
// (the first of a group is its representative and is kept): near-identical
// to it, or the same picture by its colourless name.
std::vector<bool> RepeatsOfEarlier(const std::vector<ComparedPicture>& pictures);

}  // namespace velmora::tools
