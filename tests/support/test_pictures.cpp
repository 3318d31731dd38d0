/*
 * Builds a small raster of two opaque colours, setting each cell once: reddish for three, blue for
 * the rest.
 */
#include "support/test_pictures.h"

namespace velmora::testing {

RasterPtr ThreeCellsOfOneColour() {
  RasterPtr picture = Raster::Create(8, 8);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      picture->SetPixel(x, y, y == 0 && x < 3 ? Color(0.9f, 0.2f, 0.2f, 1.0f) : Color(0.2f, 0.3f, 0.9f, 1.0f));
  return picture;
}

}  // namespace velmora::testing
