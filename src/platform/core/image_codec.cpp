/*
 * Decodes picture bytes into a raster through the installed backend, scaled down if asked, and
 * encodes rasters as PNG. Decode checks the byte count, the header and the pixel and memory limits
 * before it calls the backend, so a picture over a limit is refused before any pixels are decoded.
 * DecodeFile reads the file and hands its bytes to Decode. Rasters hold their bottom row first and
 * PixelRows the top row first, so the default scaling and EncodePng both reverse the row order.
 */
#include "platform/core/image_codec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "platform/core/centre_sample.h"
#include "platform/core/files.h"
#include "platform/core/image_backend.h"

namespace velmora::ImageCodec {
namespace {

// The one slot that SetBackend writes and that decoding and encoding read. No lock guards it, so
// the backend has to be installed before other threads use the codec.
std::shared_ptr<const ImageBackend>& Backend() {
  static std::shared_ptr<const ImageBackend> backend;
  return backend;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

void Refuse(Refusal* refusal, Refusal::Reason reason, int megapixelLimit = 0) {
  if (refusal) *refusal = {reason, megapixelLimit};
}

// The size that fits width x height into maxSize x maxSize keeping the
// aspect ratio (never below one pixel); the size itself when it fits.
void FitInto(int maxSize, int& width, int& height) {
  // A maxSize of zero or less means no limit, and a picture that already fits is not enlarged.
  if (maxSize <= 0 || (width <= maxSize && height <= maxSize)) return;
  const int64_t longer = std::max(width, height);
  // Adding half the divisor rounds to the nearest pixel: 4000 x 3000 into 1024 gives 1024 x 768.
  // For 5000 x 2 into 100 the height would come to 0, so the lower bound makes it 1. The 64-bit
  // products cannot overflow.
  const int64_t w = std::max<int64_t>(1, (int64_t{width} * maxSize + longer / 2) / longer);
  const int64_t h = std::max<int64_t>(1, (int64_t{height} * maxSize + longer / 2) / longer);
  width = static_cast<int>(std::min<int64_t>(w, maxSize));
  height = static_cast<int>(std::min<int64_t>(h, maxSize));
}

// Copies RGBA32 rows (top row first) into a width x height raster (bottom
// row first), point-sampling them down to that size.
RasterPtr RasterFromRows(const PixelRows& surface, int width, int height) {
  auto raster = Raster::Create(width, height, PixelFormat::RGBA32);
  auto out = raster->MutableRawBytes();
  std::vector<int> sourceColumn(static_cast<std::size_t>(width));
  // The source columns are the same for each row, so they are worked out once.
  for (int x = 0; x < width; ++x) sourceColumn[x] = CentreSample(x, width, surface.width);
  for (int y = 0; y < height; ++y) {
    // Raster row 0 is the bottom one, so it samples from target row height - 1 counted from the
    // top. The signed pitch lets the same line read bottom-up buffers.
    const int topRow = CentreSample(height - 1 - y, height, surface.height);
    const uint8_t* row = surface.pixels + topRow * surface.pitch;
    uint8_t* dst = out.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) std::memcpy(dst + 4 * x, row + 4 * sourceColumn[x], 4);
  }
  return raster;
}

}  // namespace

void SetBackend(std::shared_ptr<const ImageBackend> backend) { Backend() = std::move(backend); }

}  // namespace velmora::ImageCodec

namespace velmora {

// Ignores the working memory budget, since Decode gives the picture whole. The raster has to be
// filled inside the callback because the rows are valid only during that call.
RasterPtr ImageBackend::DecodeScaled(std::span<const uint8_t> bytes, const ImageHeader& header, int width, int height,
                                     std::size_t, std::string& error) const {
  RasterPtr raster;
  const bool decoded = Decode(
      bytes,
      [&](const PixelRows& rows) {
        // Rows of another size than the header declares are not sampled; the raster stays null and
        // the message below is set.
        if (rows.width == header.width && rows.height == header.height) raster = ImageCodec::RasterFromRows(rows, width, height);
      },
      error);
  if (decoded && !raster && error.empty()) error = "the picture does not decode to the size its header declares";
  // A backend may fail after it has called back with rows, so a raster made by then is dropped.
  return decoded ? raster : nullptr;
}

}  // namespace velmora

namespace velmora::ImageCodec {

RasterPtr Decode(std::span<const uint8_t> bytes, int maxSize, std::string* error, uint64_t maxPixels,
                 Refusal* refusal) {
  // The starting answer, which stands for the returns below that set no other reason, such as
  // empty bytes or a backend that gives no raster. Success replaces it with None.
  Refuse(refusal, Refusal::Reason::NotAPicture);
  if (bytes.empty()) {
    SetError(error, "the image is empty");
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    SetError(error, "the image is too large");
    Refuse(refusal, Refusal::Reason::FileTooLarge);
    return nullptr;
  }
  std::string reason;
  const std::optional<ImageHeader> header = CheckImageHeader(bytes, &reason);
  if (!header) {
    SetError(error, reason);
    // The header reads but did not pass CheckImageHeader, which is reported as too many pixels.
    // That answer holds only while the pixel limit is the one thing the check adds to
    // ReadImageHeader.
    if (ReadImageHeader(bytes, nullptr))
      Refuse(refusal, Refusal::Reason::TooManyPixels, static_cast<int>(kMaxImagePixels / 1'000'000));
    return nullptr;
  }
  const uint64_t pixelLimit = std::min(maxPixels, kMaxImagePixels);
  // The caller's own limit, apart from the general one in kMaxImagePixels. The megapixels reported
  // for it round down, so 2,500,000 pixels are given as 2.
  if (header->pixels() > maxPixels) {
    SetError(error, "the picture is " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                        " pixels, more than the " + std::to_string(maxPixels) + " pixels this may open");
    Refuse(refusal, Refusal::Reason::TooManyPixels, static_cast<int>(maxPixels / 1'000'000));
    return nullptr;
  }
  if (header->wholeCoefficientBytes > kWorkingBytes) {
    // What a picture of this layout may have: the budget over its bytes a pixel.
    const double bytesPerPixel = static_cast<double>(header->wholeCoefficientBytes) / static_cast<double>(header->pixels());
    // With a budget of 300 million bytes and 6 bytes a pixel this gives 50 megapixels. The pixel
    // limit caps it, so the message does not promise a size that the checks above would refuse.
    const int limit = static_cast<int>(std::min<double>(static_cast<double>(kWorkingBytes) / bytesPerPixel / 1e6,
                                                        static_cast<double>(pixelLimit) / 1e6));
    SetError(error, "the " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                        " JPEG needs more memory than a picture may use: it is progressive or keeps its colours in "
                        "separate scans, so it is held whole to decode (" +
                        std::to_string(header->wholeCoefficientBytes >> 20) + " MiB, past " +
                        std::to_string(kWorkingBytes >> 20) + " MiB; a JPEG of this kind may have about " +
                        std::to_string(limit) + " megapixels)");
    Refuse(refusal, Refusal::Reason::TooLargeForItsKind, limit);
    return nullptr;
  }
  // A copy of the pointer, so this backend lives until the decode ends even if another is
  // installed meanwhile.
  const std::shared_ptr<const ImageBackend> backend = Backend();
  if (!backend) {
    SetError(error, "no image decoder is installed");
    return nullptr;
  }
  int width = header->width;
  int height = header->height;
  FitInto(maxSize, width, height);
  // Running out of memory while decoding becomes an ordinary refusal here, so the caller sees a
  // null raster and not an exception.
  try {
    RasterPtr raster = backend->DecodeScaled(bytes, *header, width, height, kWorkingBytes, reason);
    if (!raster) SetError(error, reason.empty() ? std::string("cannot decode the image") : reason);
    else Refuse(refusal, Refusal::Reason::None);
    return raster;
  } catch (const std::bad_alloc&) {
    SetError(error, "there is not enough memory to open the picture");
    Refuse(refusal, Refusal::Reason::OutOfMemory);
    return nullptr;
  }
}

RasterPtr DecodeFile(const std::filesystem::path& path, int maxSize, std::string* error, uint64_t maxPixels,
                     Refusal* refusal) {
  Files::FileRead read;
  try {
    read = Files::ReadFile(path, kMaxFileBytes);
  } catch (const std::bad_alloc&) {
    read.error = "there is not enough memory to read " + path.string();
  }
  if (!read.ok()) {
    SetError(error, read.outcome == Files::ReadOutcome::Missing ? "cannot read the file " + path.string() : read.error);
    Refuse(refusal, read.outcome == Files::ReadOutcome::TooLarge ? Refusal::Reason::FileTooLarge
                                                                 : Refusal::Reason::NotAPicture);
    return nullptr;
  }
  // Decode writes to a local string so that the path can be put in front, as in "cat.png: the
  // image is empty"; its refusal goes to the caller directly.
  std::string reason;
  RasterPtr raster = Decode(read.bytes, maxSize, &reason, maxPixels, refusal);
  if (!raster) SetError(error, path.string() + ": " + reason);
  return raster;
}

std::vector<uint8_t> EncodePng(const Raster& raster) {
  const int width = raster.width();
  const int height = raster.height();
  const std::shared_ptr<const ImageBackend> backend = Backend();
  // An empty raster has no last row to point at, so it returns before the pointer arithmetic
  // below.
  if (width <= 0 || height <= 0 || !backend) return {};
  // The raster's last row is the image's top row: walk it backwards.
  const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(width) * BytesPerPixel(raster.format());
  // For a 2 x 3 RGBA32 raster a row is 8 bytes, so the top row starts at byte 16, and the pitch of
  // -8 leads on to bytes 8 and 0. The rows are borrowed from the raster without a copy.
  const uint8_t* top = raster.RawBytes().data() + (height - 1) * rowBytes;
  return backend->EncodePng(PixelRows{width, height, -rowBytes, top}, raster.format());
}

}  // namespace velmora::ImageCodec
