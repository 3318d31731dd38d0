/*
 * Encodes one-colour PNG and JPEG pictures straight into byte vectors with libpng and libjpeg, and
 * rewrites the size fields of files already encoded. Both encoders fill one row of pixels and hand
 * that same row over for each scanline, so the pixel memory grows with the width and not the area.
 * The two size changers work on their own copy, edit the header in place and leave the compressed
 * pixels alone, so the declared size can differ from the picture inside.
 */
#include "support/picture_bytes.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace velmora::testing {
namespace {

// libpng calls this for each piece of output; the I/O pointer is the vector given to
// png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Nothing is buffered here, but a null flush function would make libpng use its default, which
// expects a FILE.
void FlushPng(png_structp) {}

void PutBigEndian32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value >> 24);
  p[1] = static_cast<uint8_t>(value >> 16);
  p[2] = static_cast<uint8_t>(value >> 8);
  p[3] = static_cast<uint8_t>(value);
}

}  // namespace

std::vector<uint8_t> MakePng(int width, int height, Rgb colour, PngOptions options) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Without an error callback libpng reports an error by jumping back here, so a failed encode
  // ends the test program.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x) row[3 * x] = colour.r, row[3 * x + 1] = colour.g, row[3 * x + 2] = colour.b;
  const int passes = png_set_interlace_handling(png);
  // Adam7 takes seven passes, no interlacing takes one. Each pass must be given all the rows;
  // libpng picks the pixels it needs.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> MakeJpeg(int width, int height, Rgb colour, JpegOptions options) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = options.cmyk ? 4 : 3;
  info.in_color_space = options.cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  if (options.cmyk) jpeg_set_colorspace(&info, JCS_CMYK);  // writes the Adobe marker
  jpeg_set_quality(&info, options.quality, TRUE);
  if (options.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * info.input_components);
  for (int x = 0; x < width; ++x) {
    if (options.cmyk) {
      // Stored inverted, the cyan byte of a colour without black is its red byte, and so on; no black is 255.
      row[4 * x] = colour.r, row[4 * x + 1] = colour.g, row[4 * x + 2] = colour.b, row[4 * x + 3] = 255;
    } else {
      row[3 * x] = colour.r, row[3 * x + 1] = colour.g, row[3 * x + 2] = colour.b;
    }
  }
  JSAMPROW rows[1] = {row.data()};
  while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, rows, 1);
  jpeg_finish_compress(&info);
  // jpeg_mem_dest allocated the buffer, and its pointer and size are final only after
  // jpeg_finish_compress. The bytes are copied because the buffer must be released with free.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  // The header chunk's fields start at byte 16; its CRC covers type and data.
  PutBigEndian32(png.data() + 16, width);
  PutBigEndian32(png.data() + 20, height);
  // Four type bytes and 13 data bytes make 17, from byte 12 up to the CRC at 29.
  PutBigEndian32(png.data() + 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
  // Starts after the two-byte start marker and hops from segment to segment. A length counts its
  // own two bytes but not the marker, so a segment of length 16 at 2 leads to 20.
  for (std::size_t at = 2; at + 9 < jpeg.size();) {
    const uint8_t marker = jpeg[at + 1];
    const std::size_t length = (std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3];
    // Baseline and progressive frame headers; the height is stored before the width.
    if (marker == 0xc0 || marker == 0xc2) {
      jpeg[at + 5] = static_cast<uint8_t>(height >> 8), jpeg[at + 6] = static_cast<uint8_t>(height);
      jpeg[at + 7] = static_cast<uint8_t>(width >> 8), jpeg[at + 8] = static_cast<uint8_t>(width);
      return jpeg;
    }
    at += 2 + length;
  }
  std::abort();
}

}  // namespace velmora::testing
