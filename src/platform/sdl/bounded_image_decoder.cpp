#include "platform/sdl/bounded_image_decoder.h"

// libjpeg and libpng report errors by longjmp: every object that lives across
// a setjmp below is made before it, and nothing with a destructor is made
// between the setjmp and the end of its function.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "platform/core/centre_sample.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

// Picks rows and columns of a decoded stream of sourceWidth x sourceHeight
// (top row first) into the raster (bottom row first).
// Made before a decoder's setjmp and set up after it (see the top).
class RowSampler {
 public:
  void Init(Raster& raster, int sourceWidth, int sourceHeight) {
    raster_ = &raster;
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    columns_.resize(static_cast<std::size_t>(raster.width()));
    for (int x = 0; x < raster.width(); ++x) columns_[x] = CentreSample(x, raster.width(), sourceWidth);
  }

  // The raster row (0 = bottom) that source row `top` becomes, or -1.
  int TargetOf(int top) {
    // next_ only moves forward, so source rows must be asked for from the top down; Restart begins
    // a new walk.
    const int height = raster_->height();
    while (next_ < height && CentreSample(next_, height, sourceHeight_) < top) ++next_;
    // Flips the order: in a raster 10 rows high, the first kept row from the top lands in row 9.
    if (next_ < height && CentreSample(next_, height, sourceHeight_) == top) return height - 1 - next_;
    return -1;
  }
  bool FullWidth() const { return raster_->width() == sourceWidth_; }
  uint8_t* RasterRow(int y) {
    // Four bytes a pixel with no padding: row 2 of a raster 100 wide starts at byte 800.
    return raster_->MutableRawBytes().data() + static_cast<std::size_t>(y) * raster_->width() * 4;
  }
  // Copies the kept columns of an RGBA row into raster row y.
  void Take(int y, const uint8_t* rgba) {
    uint8_t* out = RasterRow(y);
    for (std::size_t x = 0; x < columns_.size(); ++x) std::memcpy(out + 4 * x, rgba + 4 * columns_[x], 4);
  }
  // Needed before each pass of an interlaced PNG, which walks all the rows again.
  void Restart() { next_ = 0; }

 private:
  Raster* raster_ = nullptr;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  std::vector<int> columns_;
  int next_ = 0;  // the next raster row from the top not yet passed
};

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// --- JPEG ---

struct JpegErrors {
  // Must stay the first member: the callbacks receive a pointer to it and cast that to JpegErrors.
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  bool endedEarly = false;
  int corruptions = 0;
};

// Replaces the library's default handler, which would end the process. The message is formatted
// before the jump, while the library's state is still at hand.
[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  if (info->err->msg_code == JWRN_JPEG_EOF) errors->endedEarly = true;
  else ++errors->corruptions;
}

// Adobe CMYK JPEGs store the inks inverted: a byte is 255 - ink.
void CmykToRgba(const uint8_t* cmyk, uint8_t* rgba, int width, bool inverted) {
  for (int x = 0; x < width; ++x) {
    int c = cmyk[4 * x], m = cmyk[4 * x + 1], y = cmyk[4 * x + 2], k = cmyk[4 * x + 3];
    // Brings both kinds to the inverted form, where 255 means no ink: a plain ink value of 55
    // becomes 200.
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    // The 127 rounds to nearest: 200 and 200 give 40127 / 255 = 157, where plain division would
    // give 156.
    rgba[4 * x] = static_cast<uint8_t>((c * k + 127) / 255);
    rgba[4 * x + 1] = static_cast<uint8_t>((m * k + 127) / 255);
    rgba[4 * x + 2] = static_cast<uint8_t>((y * k + 127) / 255);
    rgba[4 * x + 3] = 255;
  }
}

struct JpegDecompress {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  // Stays false if creation itself fails, so the destructor releases only a decompressor that was
  // fully made.
  bool created = false;
  ~JpegDecompress() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

RasterPtr DecodeJpeg(std::span<const uint8_t> bytes, int width, int height, std::size_t workingBytes,
                     std::string* error) {
  JpegDecompress jpeg;
  RasterPtr raster;
  RowSampler sampler;
  std::vector<uint8_t> scanline, rgba;
  JSAMPROW rows[1] = {nullptr};
  // The handlers go in before jpeg_create_decompress, which can already report an error through
  // them.
  jpeg.info.err = jpeg_std_error(&jpeg.errors.manager);
  jpeg.errors.manager.error_exit = OnJpegError;
  jpeg.errors.manager.emit_message = OnJpegMessage;
  // Zero on the direct call, nonzero when OnJpegError jumps here; the return below then runs the
  // destructors of the locals above.
  if (setjmp(jpeg.errors.jump)) {
    // Past its memory budget the library asks for a backing store it has not.
    if (jpeg.errors.manager.msg_code == JERR_NO_BACKING_STORE || jpeg.errors.manager.msg_code == JERR_OUT_OF_MEMORY)
      SetError(error, "the JPEG needs more memory than a picture may use (a progressive JPEG is held whole)");
    else
      SetError(error, std::string("the JPEG cannot be decoded: ") + jpeg.errors.message);
    return nullptr;
  }
  jpeg_create_decompress(&jpeg.info);
  jpeg.created = true;
  // A progressive picture keeps all its coefficients; past the budget the
  // library stops with an error instead of growing.
  jpeg.info.mem->max_memory_to_use = static_cast<long>(workingBytes);
  jpeg_mem_src(&jpeg.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&jpeg.info, TRUE);

  // The library can turn YCCK into CMYK but not CMYK into RGB, so both come out as CMYK and
  // CmykToRgba does the rest.
  const bool cmyk = jpeg.info.jpeg_color_space == JCS_CMYK || jpeg.info.jpeg_color_space == JCS_YCCK;
  jpeg.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  // The coarsest DCT scale whose output still covers the target.
  jpeg.info.scale_num = 1;
  // Tries the smallest output first: for a 4000 x 3000 picture and a 900 x 600 target, 1/8 gives
  // 500 x 375, too small, and 1/4 gives 1000 x 750, which is taken.
  for (const unsigned denom : {8u, 4u, 2u, 1u}) {
    jpeg.info.scale_denom = denom;
    jpeg_calc_output_dimensions(&jpeg.info);
    if (static_cast<int>(jpeg.info.output_width) >= width && static_cast<int>(jpeg.info.output_height) >= height) break;
  }
  jpeg.info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&jpeg.info);
  const int sourceWidth = static_cast<int>(jpeg.info.output_width);
  const int sourceHeight = static_cast<int>(jpeg.info.output_height);
  // Even full scale may fall short if the caller's header disagrees with the stream. Four
  // components are required because the row buffers below hold four bytes a pixel.
  if (sourceWidth < width || sourceHeight < height || jpeg.info.output_components != 4) {
    SetError(error, "the JPEG does not decode to its declared size");
    return nullptr;
  }

  raster = Raster::Create(width, height, PixelFormat::RGBA32);
  sampler.Init(*raster, sourceWidth, sourceHeight);
  scanline.resize(static_cast<std::size_t>(sourceWidth) * 4);
  if (cmyk) rgba.resize(scanline.size());
  rows[0] = scanline.data();
  while (jpeg.info.output_scanline < jpeg.info.output_height) {
    // Read before jpeg_read_scanlines, which advances output_scanline.
    const int top = static_cast<int>(jpeg.info.output_scanline);
    // A full-width row the raster keeps is decoded straight into it.
    const int target = sampler.TargetOf(top);
    // CMYK rows also have four bytes a pixel, but must pass through the conversion first.
    const bool direct = target >= 0 && sampler.FullWidth() && !cmyk;
    rows[0] = direct ? sampler.RasterRow(target) : scanline.data();
    if (jpeg_read_scanlines(&jpeg.info, rows, 1) != 1) break;
    // Unwanted rows still have to be decoded, as the stream can only be read in order.
    if (target < 0 || direct) continue;
    if (cmyk) {
      CmykToRgba(scanline.data(), rgba.data(), sourceWidth, jpeg.info.saw_Adobe_marker);
      sampler.Take(target, rgba.data());
    } else {
      sampler.Take(target, scanline.data());
    }
  }
  // The library pads a truncated file and carries on, so the row count alone would not reveal the
  // missing part.
  if (jpeg.errors.endedEarly || jpeg.info.output_scanline < jpeg.info.output_height) {
    SetError(error, "the JPEG file is cut short: its lower part is missing");
    return nullptr;
  }
  jpeg_finish_decompress(&jpeg.info);
  // Damage short of a fatal error is only logged; the picture is still returned.
  if (jpeg.errors.corruptions > 0)
    Log::Warning("The JPEG has " + std::to_string(jpeg.errors.corruptions) + " damaged parts; they may look wrong");
  return raster;
}

// --- PNG ---

struct PngSource {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
  char message[256] = {};
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // at never passes the end, so the subtraction cannot wrap: with 10 bytes left, a request for 20
  // fails before anything is copied.
  if (length > source->bytes.size() - source->at) png_error(png, "the file is cut short");
  std::memcpy(out, source->bytes.data() + source->at, length);
  source->at += length;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  // Copied into PngSource, which outlives the jump; a longer message is cut to fit.
  std::snprintf(source->message, sizeof source->message, "%s", message);
  png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Every ancillary chunk libpng knows except tRNS, each name followed by a
// NUL: text (tEXt, zTXt, iTXt, whose compressed kinds inflate a thousand
// fold), colour profiles and EXIF, which the game does not use, and the rest,
// which it does not use either. They are skipped unread.
constexpr png_byte kIgnoredPngChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

struct PngRead {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngRead() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

RasterPtr DecodePng(std::span<const uint8_t> bytes, const ImageHeader& header, int width, int height,
                    std::size_t workingBytes, std::string* error) {
  PngSource source{bytes};
  PngRead read;
  RasterPtr raster;
  RowSampler sampler;
  std::vector<uint8_t> scratch;
  std::vector<std::vector<uint8_t>> kept;  // interlaced, narrower target: the full rows it keeps
  // An interlaced picture fills each row over seven passes, so every row the
  // raster keeps stays whole until the last pass.
  const std::size_t rowBytes = static_cast<std::size_t>(header.width) * 4;
  if (header.interlaced && width < header.width && rowBytes * static_cast<std::size_t>(height) > workingBytes) {
    SetError(error, "the interlaced PNG needs more memory than a picture may use");
    return nullptr;
  }
  read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
  if (read.png) read.info = png_create_info_struct(read.png);
  if (!read.png || !read.info) {
    SetError(error, "the PNG decoder could not start");
    return nullptr;
  }
  if (setjmp(png_jmpbuf(read.png))) {
    SetError(error, std::string("the PNG cannot be decoded: ") + source.message);
    return nullptr;
  }
  png_set_read_fn(read.png, &source, ReadPngBytes);
  png_set_user_limits(read.png, static_cast<png_uint_32>(header.width), static_cast<png_uint_32>(header.height));
  // A chunk may be as long as the file, but no metadata chunk is ever kept
  // or inflated: only the pixels, the palette and its transparency count.
  png_set_chunk_malloc_max(read.png, workingBytes);
  png_set_keep_unknown_chunks(read.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(read.png, PNG_HANDLE_CHUNK_NEVER, kIgnoredPngChunks,
                              static_cast<int>(sizeof kIgnoredPngChunks / 5));
  png_read_info(read.png, read.info);
  png_set_expand(read.png);
  png_set_strip_16(read.png);
  png_set_gray_to_rgb(read.png);
  png_set_add_alpha(read.png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(read.png);
  png_read_update_info(read.png, read.info);
  const int sourceWidth = static_cast<int>(png_get_image_width(read.png, read.info));
  const int sourceHeight = static_cast<int>(png_get_image_height(read.png, read.info));
  if (sourceWidth != header.width || sourceHeight != header.height ||
      png_get_rowbytes(read.png, read.info) != rowBytes) {
    SetError(error, "the PNG does not decode to its declared size");
    return nullptr;
  }

  raster = Raster::Create(width, height, PixelFormat::RGBA32);
  sampler.Init(*raster, sourceWidth, sourceHeight);
  scratch.resize(rowBytes);
  const bool keepWhole = passes > 1 && !sampler.FullWidth();
  if (keepWhole) {
    kept.resize(static_cast<std::size_t>(height));
    for (auto& row : kept) row.assign(rowBytes, 0);
  }
  for (int pass = 0; pass < passes; ++pass) {
    sampler.Restart();
    int keptIndex = 0;
    for (int top = 0; top < sourceHeight; ++top) {
      const int target = sampler.TargetOf(top);
      png_bytep row = scratch.data();
      if (target >= 0 && sampler.FullWidth()) row = sampler.RasterRow(target);
      else if (target >= 0 && keepWhole) row = kept[static_cast<std::size_t>(keptIndex++)].data();
      png_read_row(read.png, row, nullptr);
      if (target >= 0 && !sampler.FullWidth() && !keepWhole) sampler.Take(target, row);
    }
  }
  if (keepWhole)
    for (int i = 0; i < height; ++i) sampler.Take(height - 1 - i, kept[static_cast<std::size_t>(i)].data());
  png_read_end(read.png, nullptr);
  return raster;
}

}  // namespace

RasterPtr DecodeImageInto(std::span<const uint8_t> bytes, const ImageHeader& header, int width, int height,
                          std::size_t workingBytes, std::string* error) {
  // Both decoders rely on a target no larger than the source, since sampling only drops rows and
  // columns.
  if (width < 1 || height < 1 || width > header.width || height > header.height) {
    SetError(error, "the picture cannot be decoded to that size");
    return nullptr;
  }
  // Buffers and the raster are allocated inside the decoders; running out of memory there becomes
  // an ordinary failure.
  try {
    return header.format == ImageHeader::Format::Jpeg ? DecodeJpeg(bytes, width, height, workingBytes, error)
                                                       : DecodePng(bytes, header, width, height, workingBytes, error);
  } catch (const std::bad_alloc&) {
    SetError(error, "there is not enough memory to open the picture");
    return nullptr;
  }
}

}  // namespace velmora
