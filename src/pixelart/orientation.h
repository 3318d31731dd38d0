#pragma once

// Turning a photo upright by the orientation code cameras store with it
// (the EXIF values 1 to 8).

#include "pixelart/pixel_image.h"

namespace velmora::pixelart {

// image turned as a viewer shows a file of that orientation: 1 as stored,
// 2 mirrored left-right, 3 turned half round, 4 mirrored top-bottom, 5
// transposed, 6 turned a quarter clockwise, 7 transversed, 8 turned a
// quarter anticlockwise. 5 to 8 swap width and height; any other code
// leaves the image as it is. Rows are read top first.
PixelImage Orient(const PixelImage& image, int orientation);

// The same image with its rows in the other order (bottom first <-> top first).
PixelImage FlipRows(const PixelImage& image);

}  // namespace velmora::pixelart
