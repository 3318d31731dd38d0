#pragma once

// Perceptual colour reduction: at most K colours by k-means in CIELAB on
// the picture's distinct colours (k-means++ seeding from a fixed seed, so
// the same picture always gives the same palette). Palette colours that a
// player could not tell apart are merged, and the colour freed is spent
// again where the picture's error is largest.

#include <cstdint>

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

struct QuantiseOptions {
  int colours = 16;  // at most this many palette entries (at least 1)
  // Entries used by this many pixels or fewer are merged into the nearest
  // other entry (0 keeps every entry).
  int speckleMaxPixels = 0;
  // Above 0: palette channels are snapped to multiples of 1 / paletteLevels,
  // so a later reduction to those steps keeps every entry apart.
  float paletteLevels = 0.0f;
  // Above 0: no two palette colours closer than this CIEDE2000 difference
  // (3 is about what a player can still tell apart on two swatches).
  float minDeltaE2000 = 0.0f;
  // Palette colours stay paintable in the game (see paintable.h): a colour
  // that would be pre-filled black or white moves just inside.
  bool keepPaintable = false;
  // A palette the separation left short of `colours` (a dim or dark photo,
  // whose tones crowd together) takes more colours, each at least
  // minDeltaE2000 from every other, where they take the most error off.
  bool fillShortPalette = false;
  // Near-neutral colours (greys, dim and dark tones) cluster with their
  // red-green axis stretched as CIEDE2000 stretches it, so a dark photo's
  // colours go where its error is.
  bool stretchNeutrals = false;
  int maxIterations = 30;
  uint32_t seed = 20240611;
};

// Pixels with alpha 0 stay transparent; every other pixel counts as opaque.
// When the picture has no more distinct colours than asked for, they are
// kept exactly (unless snapped, moved or merged). Palette entries come most
// used first.
PalettePicture QuantisePalette(const PixelImage& image, const QuantiseOptions& options);

// The distinct opaque colours of image as a palette picture, in order of
// first appearance: the exact result of the levels reduction.
PalettePicture CollectPalette(const PixelImage& image);

// Entries used by at most maxPixels pixels join the perceptually nearest
// other entry, smallest first, until none is left or one entry remains;
// unused entries are dropped.
void MergeSpeckles(PalettePicture& picture, int maxPixels);

// The smallest CIEDE2000 difference between two palette entries that are
// in use; 0 with fewer than two.
double ClosestPairDeltaE2000(const PalettePicture& picture);

// Palette entries most used first, ties by colour; unused entries dropped.
void SortByUse(PalettePicture& picture);

}  // namespace velmora::pixelart
