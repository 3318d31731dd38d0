#pragma once

// Which palette colours the game lets a player paint. The game's picture
// analysis leaves a pixel unpainted (pre-filled) when its brightness
// (r + g + b) / 3 reaches 0.99 or falls to 0.01: pure black outlines and
// white backgrounds are drawn, not numbered.

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

// The game's brightness test on an opaque colour, in its own single-precision order.
bool IsPaintable(Rgba8 colour);

// Palette entries that carry numbers in the game.
int PaintableColours(const PalettePicture& picture);

// The colour nearest `colour` (CIEDE2000) that the game lets a player
// paint: `colour` itself when it is paintable. With levels above 0 the
// result lies on the 1 / levels lattice, as `colour` must.
Rgba8 NearestPaintable(Rgba8 colour, float levels);

// Every pixel with alpha below 255 laid over opaque white; opaque pixels
// are kept as they are.
PixelImage CompositeOntoWhite(const PixelImage& image);

}  // namespace velmora::pixelart
