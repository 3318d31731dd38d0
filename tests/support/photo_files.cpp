/*
 * Encodes test pictures to JPEG, PNG and GIF bytes in memory and, where a test asks for it,
 * patches the finished bytes. Whole pictures and one-colour pictures share one writer for JPEG and
 * one for PNG; both writers ask a callback for each row, so a single row of pixels is enough for a
 * picture of one colour. The patching functions take the bytes by value and return the changed
 * copy. They work at fixed offsets or by walking markers, so they need a well-formed file that
 * starts with its signature or start marker.
 */
#include "support/photo_files.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace velmora::testing {
namespace {

// Fills one row (y from the top) of RGB bytes.
using RowSource = std::function<void(int y, uint8_t* rgb)>;

// The EXIF block of a JPEG: little-endian TIFF data with one IFD0 entry,
// the orientation.
std::vector<uint8_t> ExifOrientationBlock(int orientation) {
  // The IFD offset of 8 counts from the two 'I' bytes, not from the start of the vector. The
  // orientation is a two-byte value in a four-byte field, so zeros fill the rest.
  return {'E', 'x', 'i', 'f', 0, 0,                      // APP1 header
          'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,  // TIFF header, IFD0 at 8
          0x01, 0x00,                                    // one entry
          0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,  // Orientation, SHORT, 1 value
          static_cast<uint8_t>(orientation), 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00};  // no next IFD
}

std::vector<uint8_t> WriteJpeg(int width, int height, const RowSource& source, const JpegOptions& options) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The standard handler ends the process on a fatal libjpeg error, so this function has no
  // failure result.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  // A null buffer makes libjpeg allocate the output itself and grow it as needed. It belongs to
  // the caller, which is why it is copied and freed after the compressor is destroyed.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  const JpegKind kind = options.kind;
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
  cinfo.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. They also reset quality
  // and scan layout, so those follow.
  jpeg_set_defaults(&cinfo);
  if (kind == JpegKind::Cmyk) jpeg_set_colorspace(&cinfo, JCS_CMYK);  // writes the Adobe marker
  jpeg_set_quality(&cinfo, options.quality, TRUE);
  if (options.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  // libjpeg takes extra markers only between the start of compression and the first scanline. An
  // orientation outside 1 to 8 writes no EXIF block.
  if (options.orientation >= 1 && options.orientation <= 8) {
    const std::vector<uint8_t> exif = ExifOrientationBlock(options.orientation);
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif.data(), static_cast<unsigned int>(exif.size()));
  }
  // The source delivers three bytes a pixel whatever the kind; the output row has room for the
  // widest kind, CMYK with four.
  std::vector<uint8_t> in(static_cast<std::size_t>(width) * 3);
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * 4);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    source(static_cast<int>(cinfo.next_scanline), in.data());
    for (int x = 0; x < width; ++x) {
      const uint8_t r = in[x * 3], g = in[x * 3 + 1], b = in[x * 3 + 2];
      if (kind == JpegKind::Grey) {
        row[x] = g;
      } else if (kind == JpegKind::Cmyk) {
        // Stored inverted, the cyan byte of a colour without black is its red byte, and so on; no black is 255.
        row[x * 4] = r, row[x * 4 + 1] = g, row[x * 4 + 2] = b, row[x * 4 + 3] = 255;
      } else {
        row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// Without a flush function libpng would fall back to its stdio one, which takes the io pointer for
// a FILE*.
void FlushPng(png_structp) {}

// Writes a PNG whose rows come from `row` (y from the top, already in the
// kind's layout); `palette` for the palette kind.
std::vector<uint8_t> WritePng(int width, int height, PngKind kind, bool interlaced,
                              const std::function<const uint8_t*(int y)>& row,
                              const std::vector<png_color>& palette = {}) {
  std::vector<uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where it becomes an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the test picture");
  }
  png_set_write_fn(png, &bytes, AppendPng, FlushPng);
  png_set_compression_level(png, 1);
  const int depth = kind == PngKind::Rgb16 ? 16 : 8;
  const int type = kind == PngKind::GreyAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA
                   : kind == PngKind::PaletteWithTransparency ? PNG_COLOR_TYPE_PALETTE
                                                              : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, type,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (kind == PngKind::PaletteWithTransparency) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // One alpha value for each palette entry, opaque unless changed below.
    std::vector<png_byte> alpha(palette.size(), 255);
    alpha[0] = 0;  // the first colour is see-through
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  }
  png_write_info(png, info);
  // This is 7 for an interlaced picture and 1 otherwise. libpng wants all rows in every pass and
  // picks the pixels it needs, so `row` must give the same data each time it is asked for the same
  // y.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// PNG stores its integers with the high byte first: 0x01020304 becomes 01 02 03 04. The caller
// provides room for four bytes.
void PutBigEndian32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value >> 24);
  p[1] = static_cast<uint8_t>(value >> 16);
  p[2] = static_cast<uint8_t>(value >> 8);
  p[3] = static_cast<uint8_t>(value);
}

// giflib takes a result other than `length` as a failed write.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

}  // namespace

std::vector<uint8_t> JpegFile(const RgbPicture& picture, JpegKind kind, int orientation) {
  return WriteJpeg(
      picture.width, picture.height,
      [&](int y, uint8_t* rgb) {
        std::memcpy(rgb, &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3],
                    static_cast<std::size_t>(picture.width) * 3);
      },
      JpegOptions{.kind = kind, .quality = 95, .orientation = orientation});
}

std::vector<uint8_t> MakeJpeg(int width, int height, Rgb colour, JpegOptions options) {
  return WriteJpeg(
      width, height,
      [&](int, uint8_t* rgb) {
        // The row number is ignored, as all rows are alike.
        for (int x = 0; x < width; ++x) rgb[3 * x] = colour.r, rgb[3 * x + 1] = colour.g, rgb[3 * x + 2] = colour.b;
      },
      options);
}

// Converts the whole picture before encoding anything, because the palette is written ahead of the
// pixels and is complete only once the last pixel has been seen.
std::vector<uint8_t> PngFile(const RgbPicture& picture, PngKind kind) {
  const int w = picture.width;
  std::vector<std::vector<uint8_t>> rows(static_cast<std::size_t>(picture.height));
  std::vector<png_color> palette;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* in = &picture.rgb[static_cast<std::size_t>(y) * w * 3];
    std::vector<uint8_t>& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < w; ++x) {
      const uint8_t r = in[x * 3], g = in[x * 3 + 1], b = in[x * 3 + 2];
      if (kind == PngKind::Rgb8) {
        row.insert(row.end(), {r, g, b});
      } else if (kind == PngKind::Rgb16) {
        for (const uint8_t c : {r, g, b}) row.insert(row.end(), {c, c});  // big-endian c * 257
      } else if (kind == PngKind::GreyAlpha) {
        row.insert(row.end(), {g, static_cast<uint8_t>(x == 0 ? 0 : 255)});
      } else {
        // Colours enter the palette in order of first appearance, so entry 0, the see-through one,
        // is the colour of the top left pixel. An index is one byte, so a picture for this kind
        // may have at most 256 colours.
        auto it = std::find_if(palette.begin(), palette.end(),
                               [&](const png_color& c) { return c.red == r && c.green == g && c.blue == b; });
        if (it == palette.end()) {
          palette.push_back({r, g, b});
          it = palette.end() - 1;
        }
        row.push_back(static_cast<uint8_t>(it - palette.begin()));
      }
    }
  }
  return WritePng(w, picture.height, kind, false, [&](int y) { return rows[static_cast<std::size_t>(y)].data(); },
                  palette);
}

std::vector<uint8_t> MakePng(int width, int height, Rgb colour, PngOptions options) {
  // This one row serves every y and every interlace pass: at 8000 x 8000 it takes 24,000 bytes
  // where the full pixels would take 192 million.
  std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x) row[3 * x] = colour.r, row[3 * x + 1] = colour.g, row[3 * x + 2] = colour.b;
  return WritePng(width, height, PngKind::Rgb8, options.interlaced, [&](int) { return row.data(); });
}

std::vector<uint8_t> AnimatedGifFile(const RgbPicture& picture) {
  std::vector<uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendGif, &error);
  if (!gif) throw std::runtime_error("giflib could not start the test picture");
  // A grey ramp palette: each pixel by its green channel.
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  // Entry i is grey level i, so a pixel's green value is its index without any lookup, and 255 - g
  // inverts it: 200 becomes 55.
  for (int i = 0; i < 256; ++i) map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(i), static_cast<GifByteType>(i)};
  EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map);
  for (int frame = 0; frame < 2; ++frame) {
    // With no colour map of its own, a frame uses the screen's grey ramp.
    EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(picture.width));
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const uint8_t g = picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3 + 1];
        row[static_cast<std::size_t>(x)] = frame == 0 ? g : static_cast<GifPixelType>(255 - g);
      }
      EGifPutLine(gif, row.data(), picture.width);
    }
  }
  // giflib made its own copy of the map in EGifPutScreenDesc, so this one is still ours to free.
  GifFreeMapObject(map);
  // Closing writes the trailer byte, so `bytes` is a complete GIF only after this.
  EGifCloseFile(gif, &error);
  return bytes;
}

std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  // The header chunk's fields start at byte 16; its CRC covers type and data.
  PutBigEndian32(png.data() + 16, width);
  PutBigEndian32(png.data() + 20, height);
  // Type (4 bytes at 12) and data (13 bytes at 16) make the 17 bytes covered, and the CRC follows
  // at 29. It has to be computed after both sizes are in place, or readers would reject the header
  // before looking at the size.
  PutBigEndian32(png.data() + 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
  // Starts after the two-byte start marker. A segment's length counts its own two bytes but not
  // the two of the marker, hence the step of 2 + length: a segment at 2 with length 16 is followed
  // by one at 20.
  for (std::size_t at = 2; at + 9 < jpeg.size();) {
    const uint8_t marker = jpeg[at + 1];
    const std::size_t length = (std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3];
    // The frame header of a baseline or a progressive JPEG. After the length comes one byte of
    // sample precision, then the height, then the width.
    if (marker == 0xc0 || marker == 0xc2) {
      jpeg[at + 5] = static_cast<uint8_t>(height >> 8), jpeg[at + 6] = static_cast<uint8_t>(height);
      jpeg[at + 7] = static_cast<uint8_t>(width >> 8), jpeg[at + 8] = static_cast<uint8_t>(width);
      return jpeg;
    }
    at += 2 + length;
  }
  // Bytes without such a frame header stop the test program instead of coming back unchanged.
  std::abort();
}

std::vector<uint8_t> WithPngChunks(std::vector<uint8_t> png, const std::vector<PngChunk>& chunks) {
  std::vector<uint8_t> extra;
  for (const PngChunk& chunk : chunks) {
    const std::size_t at = extra.size();
    // Length, type and CRC take four bytes each. Three bytes of data make a chunk of 15: length at
    // 0, type at 4, data at 8, CRC at 11.
    extra.resize(at + 12 + chunk.data.size());
    PutBigEndian32(extra.data() + at, static_cast<uint32_t>(chunk.data.size()));
    std::memcpy(extra.data() + at + 4, chunk.type, 4);
    std::copy(chunk.data.begin(), chunk.data.end(), extra.begin() + static_cast<std::ptrdiff_t>(at + 8));
    // The CRC covers the type as well as the data, while the length field counts the data alone.
    const uLong crc = crc32(0, extra.data() + at + 4, static_cast<uInt>(4 + chunk.data.size()));
    PutBigEndian32(extra.data() + at + 8 + chunk.data.size(), static_cast<uint32_t>(crc));
  }
  // Signature (8) and the header chunk (8 + 13 + 4).
  png.insert(png.begin() + 33, extra.begin(), extra.end());
  return png;
}

PngChunk CompressedTextChunk(const char* type, std::size_t inflated) {
  const std::vector<uint8_t> zeros(inflated, 0);
  // compressBound gives the worst case; compress2 then replaces `size` with the length really
  // used, and the buffer is cut to that.
  uLongf size = compressBound(static_cast<uLong>(inflated));
  std::vector<uint8_t> deflated(size);
  if (compress2(deflated.data(), &size, zeros.data(), static_cast<uLong>(inflated), 9) != Z_OK) std::abort();
  deflated.resize(size);
  // zTXt: keyword, NUL, method 0; iTXt: keyword, NUL, compressed 1, method 0,
  // no language, NUL, no translated keyword, NUL; iCCP: name, NUL, method 0.
  const std::string_view kind = type;
  std::vector<uint8_t> data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  if (kind == "iTXt") data.insert(data.end(), {1, 0, 0, 0});
  else data.push_back(0);
  data.insert(data.end(), deflated.begin(), deflated.end());
  // The chunk keeps the `type` pointer, not a copy of the letters, so the string must outlive it;
  // a literal does.
  return {type, std::move(data)};
}

std::vector<uint8_t> WithJpegSegments(std::vector<uint8_t> jpeg, uint8_t marker, const std::vector<uint8_t>& payload,
                                      int count) {
  // The 16-bit length field includes its own two bytes, which leaves 65,535 - 2 for the payload.
  if (payload.size() > 65533) std::abort();
  std::vector<uint8_t> segment = {0xff, marker, static_cast<uint8_t>((payload.size() + 2) >> 8),
                                  static_cast<uint8_t>(payload.size() + 2)};
  segment.insert(segment.end(), payload.begin(), payload.end());
  std::vector<uint8_t> extra;
  for (int i = 0; i < count; ++i) extra.insert(extra.end(), segment.begin(), segment.end());
  // Byte 2 is just past the start marker, so the copies come before every segment the JPEG already
  // had.
  jpeg.insert(jpeg.begin() + 2, extra.begin(), extra.end());
  return jpeg;
}

}  // namespace velmora::testing
