#pragma once

#include <cstdint>
#include <vector>

namespace velmora::testing {

// Pictures made in memory for tests, one colour throughout, row by row, so
// that even a 64-megapixel picture costs little to make.
struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

struct PngOptions {
  bool interlaced = false;
};
std::vector<uint8_t> MakePng(int width, int height, Rgb colour, PngOptions options = {});

struct JpegOptions {
  bool progressive = false;
  // Written as Adobe CMYK with inverted inks, as photo editors write it.
  bool cmyk = false;
  int quality = 90;
};
std::vector<uint8_t> MakeJpeg(int width, int height, Rgb colour, JpegOptions options = {});

// The same bytes with the header changed to declare another size.
std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t width, uint32_t height);
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height);

}  // namespace velmora::testing
