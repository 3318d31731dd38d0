/*
 * Draws the line between colours that get a number and those left pre-filled, and moves a colour
 * across it when needed. One brightness test decides for both the count and the search, so the two
 * cannot disagree. Laying pixels over white stands apart and shares no state with them.
 */
#include "pixelart/paintable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pixelart/colour_space.h"

namespace velmora::pixelart {

// The mean decides, not single channels: grey 252 (0.988) passes and 253 (0.992) fails, while full
// yellow passes at 0.667.
bool IsPaintable(Rgba8 c) {
  const float v = ((c.r / 255.0f + c.g / 255.0f) + c.b / 255.0f) / 3.0f;
  return v < 0.99f && 1.0f - v < 0.99f;
}

// Entries without pixels are skipped.
int PaintableColours(const PalettePicture& picture) {
  const std::vector<int> counts = picture.Counts();
  int paintable = 0;
  for (std::size_t i = 0; i < picture.palette.size(); ++i)
    if (counts[i] > 0 && IsPaintable(picture.palette[i])) ++paintable;
  return paintable;
}

Rgba8 NearestPaintable(Rgba8 colour, float levels) {
  if (IsPaintable(colour)) return colour;
  // Candidates a few steps around the colour in every channel: lattice
  // steps when there is a lattice, else steps of 4 bytes.
  const float stepBytes = levels > 0.0f ? 255.0f / levels : 4.0f;
  // Gives the channel's byte after the offset, or -1 outside the range. With levels 4, byte 255 is
  // step 4, and one step down gives 191.
  const auto channel = [&](uint8_t value, int steps) -> int {
    if (levels > 0.0f) {
      const long step = std::lround(value / 255.0f * levels) + steps;
      if (step < 0 || step > std::lround(levels)) return -1;
      // The clamp matters for fractional levels: at 2.5 the top step 3 would give 1.2.
      return static_cast<int>(std::lround(std::clamp(step / levels, 0.0f, 1.0f) * 255.0f));
    }
    const long v = std::lround(value + steps * stepBytes);
    return v < 0 || v > 255 ? -1 : static_cast<int>(v);
  };
  const Vec3 target = SrgbBytesToLab(colour.r, colour.g, colour.b);
  Rgba8 best = colour;
  double bestDistance = std::numeric_limits<double>::max();
  // Two steps are needed: from white without a lattice, one channel down 4 still averages 0.995,
  // down 8 gives 0.9895.
  for (int dr = -2; dr <= 2; ++dr)
    for (int dg = -2; dg <= 2; ++dg)
      for (int db = -2; db <= 2; ++db) {
        const int r = channel(colour.r, dr), g = channel(colour.g, dg), b = channel(colour.b, db);
        if (r < 0 || g < 0 || b < 0) continue;
        const Rgba8 candidate{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
        if (!IsPaintable(candidate)) continue;
        const double d = DeltaE2000(target, SrgbBytesToLab(candidate.r, candidate.g, candidate.b));
        if (d < bestDistance) bestDistance = d, best = candidate;
      }
  return best;
}

PixelImage CompositeOntoWhite(const PixelImage& image) {
  PixelImage out = image;
  for (Rgba8& p : out.pixels) {
    if (p.a == 255) continue;
    const float a = p.a / 255.0f;
    // Blended in light, as the area average mixes colours.
    const auto over = [a](uint8_t c) { return LinearToSrgb(SrgbToLinear(c) * a + (1.0f - a)); };
    p = {over(p.r), over(p.g), over(p.b), 255};
  }
  return out;
}

}  // namespace velmora::pixelart
