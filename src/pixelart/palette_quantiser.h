#pragma once

// Perceptual colour reduction: at most K colours chosen by k-means in Oklab,
// seeded by a median cut so the same picture always gives the same palette,
// then colours of a few pixels merged into their nearest neighbour.

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

struct QuantiseOptions {
  int colours = 16;  // at most this many palette entries (at least 1)
  // Entries used by this many pixels or fewer are merged into the nearest
  // other entry (0 keeps every entry).
  int speckleMaxPixels = 3;
  // Above 0: palette channels are snapped to multiples of 1 / paletteLevels,
  // so a later reduction to those steps keeps every entry apart.
  float paletteLevels = 0.0f;
  // Above 0: entries closer than this in Oklab (about 0.02 is a just
  // visible step) join the more used of the two, so no two palette colours
  // look alike.
  float minDistance = 0.0f;
  int maxIterations = 24;
};

// Pixels with alpha 0 stay transparent; every other pixel counts as opaque.
// When the picture has no more distinct colours than asked for, they are
// kept exactly (unless snapped). Palette entries come most used first.
PalettePicture QuantisePalette(const PixelImage& image, const QuantiseOptions& options);

// The distinct opaque colours of image as a palette picture, in order of
// first appearance: the exact result of the levels reduction.
PalettePicture CollectPalette(const PixelImage& image);

// Entries closer than minDistance in Oklab join the more used of the pair,
// closest pair first; unused entries are dropped.
void MergeLookalikes(PalettePicture& picture, float minDistance);

// Entries used by at most maxPixels pixels join the perceptually nearest
// other entry, smallest first, until none is left or one entry remains;
// unused entries are dropped.
void MergeSpeckles(PalettePicture& picture, int maxPixels);

}  // namespace velmora::pixelart
