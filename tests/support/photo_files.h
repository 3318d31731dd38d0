#pragma once

// Picture files for the tests, written with the formats' own libraries
// (libjpeg, libpng, giflib): photos of the kinds players bring, and pictures
// of one colour written row by row, so that even a 64-megapixel one costs
// little to make.

#include <cstdint>
#include <vector>

namespace velmora::testing {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// width x height RGB pixels, rows from the top.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

enum class JpegKind { Colour, Grey, Cmyk };
struct JpegOptions {
  // Grey keeps the pixels' green channel; CMYK is written as Adobe CMYK with
  // inverted inks, as photo editors write it.
  JpegKind kind = JpegKind::Colour;
  bool progressive = false;
  int quality = 90;
  // 1..8: an EXIF block says the picture is stored in that orientation.
  int orientation = 0;
};

// A JPEG of the picture at quality 95, with an EXIF orientation when given.
std::vector<uint8_t> JpegFile(const RgbPicture& picture, JpegKind kind = JpegKind::Colour, int orientation = 0);
// A JPEG of one colour throughout.
std::vector<uint8_t> MakeJpeg(int width, int height, Rgb colour, JpegOptions options = {});

enum class PngKind { Rgb8, Rgb16, PaletteWithTransparency, GreyAlpha };
// A PNG of the picture; GreyAlpha keeps the green channel and makes the
// left column see-through, the palette's first colour is see-through.
std::vector<uint8_t> PngFile(const RgbPicture& picture, PngKind kind);
struct PngOptions {
  bool interlaced = false;
};
// An 8-bit RGB PNG of one colour throughout.
std::vector<uint8_t> MakePng(int width, int height, Rgb colour, PngOptions options = {});

// Two frames of the picture, the second inverted.
std::vector<uint8_t> AnimatedGifFile(const RgbPicture& picture);

// The same bytes with the header changed to declare another size.
std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t width, uint32_t height);
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height);

// Metadata of the kinds photos carry, made to be large once read.
struct PngChunk {
  const char* type;  // four letters
  std::vector<uint8_t> data;
};
// The same PNG with the chunks put right after its header chunk.
std::vector<uint8_t> WithPngChunks(std::vector<uint8_t> png, const std::vector<PngChunk>& chunks);
// A zTXt or iTXt text chunk (or an iCCP profile) whose text inflates to
// `inflated` zero bytes.
PngChunk CompressedTextChunk(const char* type, std::size_t inflated);
// The same JPEG with `count` copies of one marker segment put right after
// its start marker (an APP1 EXIF block of 65,533 bytes, an APP2 ICC profile).
std::vector<uint8_t> WithJpegSegments(std::vector<uint8_t> jpeg, uint8_t marker, const std::vector<uint8_t>& payload,
                                      int count);

}  // namespace velmora::testing
