#pragma once

// Photo files of the kinds players bring, written with the formats' own
// libraries (libjpeg, libpng, giflib), for the import tests.

#include <cstdint>
#include <vector>

namespace velmora::testing {

// width x height RGB pixels, rows from the top.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

enum class JpegKind { Colour, Grey, Cmyk };

// A baseline JPEG at quality 95; with orientation 1..8 it carries an EXIF
// block that says so. Grey keeps the pixels' green channel; CMYK stores the
// usual inverted (Adobe) channels.
std::vector<uint8_t> JpegFile(const RgbPicture& picture, JpegKind kind = JpegKind::Colour, int orientation = 0);

enum class PngKind { Rgb16, PaletteWithTransparency, GreyAlpha };
std::vector<uint8_t> PngFile(const RgbPicture& picture, PngKind kind);

// Two frames of the picture, the second inverted.
std::vector<uint8_t> AnimatedGifFile(const RgbPicture& picture);

}  // namespace velmora::testing
