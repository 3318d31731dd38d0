#pragma once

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

// Near-identical: the same outline and the same inner lines (hearts of one
// shape in other colours, clock faces, keycaps); with `byColour` the colours
// must match as well (flags whose difference is their colours).
bool NearIdentical(const PictureLikeness& a, const PictureLikeness& b, bool byColour);

// For pictures in list order, whether each one repeats an earlier kept one
// (the first of a group is its representative and is kept).
std::vector<bool> RepeatsOfEarlier(const std::vector<const PictureLikeness*>& pictures, bool byColour);

}  // namespace velmora::tools
