/*
 * Reads a photo file once, decodes it at a fitted size and turns it upright by its EXIF code.
 * DecodePhoto and DecodeImportPhoto share DecodeUpright and differ only in the function that picks
 * the size from the header's dimensions. A failure comes back as a null raster, with the error
 * text for the log and a refusal reason that RefusedPhotoMessage turns into words for the player.
 */
#include "import/photo_file.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "frame/info_messages.h"
#include "import/raster_pixels.h"
#include "pixelart/orientation.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/image_header.h"

namespace velmora {

// Each check that fails falls back to 1, the code DecodeUpright treats as already upright, so
// damaged EXIF data never stops a photo from loading.
int ExifOrientation(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 1;  // EXIF orientation is a JPEG matter
  // Only the EXIF segment is handed on, at most 64 KiB, never the whole file.
  const std::span<const uint8_t> exif = JpegExifSegment(bytes);
  if (exif.empty()) return 1;
  // Unreferences the EXIF data on each return. The entry found below belongs to it, so data has to
  // live until the value is read.
  const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(
      exif_data_new_from_data(exif.data(), static_cast<unsigned int>(exif.size())), &exif_data_unref);
  if (!data) return 1;
  ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  // exif_get_short reads two bytes, so the type and size are checked before the entry's data is
  // touched.
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2) return 1;
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? value : 1;
}

std::string RefusedPhotoMessage(const ImageCodec::Refusal& refusal) {
  using Reason = ImageCodec::Refusal::Reason;
  switch (refusal.reason) {
    case Reason::TooManyPixels: return InfoMessages::kPhotoTooManyPixels;
    case Reason::FileTooLarge: return InfoMessages::kPhotoFileTooLarge;
    case Reason::OutOfMemory: return InfoMessages::kPhotoOutOfMemory;
    case Reason::TooLargeForItsKind: {
      std::string message = InfoMessages::kPhotoTooLargeForItsKind;
      const std::string_view slot = "{megapixels}";
      // The message text must contain the slot: if find returned npos, replace would throw
      // std::out_of_range.
      message.replace(message.find(slot), slot.size(), std::to_string(refusal.megapixelLimit));
      return message;
    }
    case Reason::None:
    case Reason::NotAPicture: break;
  }
  return InfoMessages::kPhotoNotReadable;
}

namespace {

// Reads a photo file and decodes it upright, fitted into the size that
// maxSizeFor gives for the header's width and height.
template <typename MaxSizeFor>
RasterPtr DecodeUpright(const std::filesystem::path& path, MaxSizeFor maxSizeFor, std::string* error,
                        PhotoSize* fullSize, ImageCodec::Refusal* refusal) {
  // Read once, with the codec's limits, for both the pixels and the EXIF data.
  Files::FileRead read;
  // Kept apart from read.outcome, so that running out of memory gets its own refusal reason
  // instead of NotAPicture.
  bool outOfMemory = false;
  try {
    read = Files::ReadFile(path, ImageCodec::kMaxFileBytes);
  } catch (const std::bad_alloc&) {
    read.error = "there is not enough memory to read " + path.string();
    outOfMemory = true;
  }
  if (!read.ok()) {
    if (error)
      *error = read.outcome == Files::ReadOutcome::Missing ? "cannot read the file " + path.string() : read.error;
    if (refusal)
      refusal->reason = outOfMemory                                     ? ImageCodec::Refusal::Reason::OutOfMemory
                        : read.outcome == Files::ReadOutcome::TooLarge ? ImageCodec::Refusal::Reason::FileTooLarge
                                                                       : ImageCodec::Refusal::Reason::NotAPicture;
    return nullptr;
  }
  const std::vector<uint8_t>& bytes = read.bytes;
  std::string reason;
  const std::optional<ImageHeader> header = ReadImageHeader(bytes, nullptr);
  // The header's size is the one before turning. ImportFitSize looks only at the long and the
  // short side, so a quarter turn does not change its answer.
  const int maxSize = header ? maxSizeFor(header->width, header->height) : maxSizeFor(0, 0);
  RasterPtr photo = ImageCodec::Decode(bytes, maxSize, &reason, kMaxImagePixels, refusal);
  if (!photo) {
    if (error) *error = path.string() + ": " + reason;
    return nullptr;
  }
  const int orientation = ExifOrientation(bytes);
  if (fullSize) {
    *fullSize = header ? PhotoSize{header->width, header->height} : PhotoSize{photo->width(), photo->height()};
    // Codes 5 to 8 exchange the axes: a 4000 x 3000 header with code 6 is reported as 3000 x 4000.
    if (orientation >= 5) std::swap(fullSize->width, fullSize->height);  // turned a quarter
  }
  if (orientation == 1) return photo;
  // Rasters keep the bottom row first; orientation codes count from the top.
  const pixelart::PixelImage upright =
      pixelart::FlipRows(pixelart::Orient(pixelart::FlipRows(ToPixelImage(*photo)), orientation));
  return ToRaster(upright);
}

}  // namespace

RasterPtr DecodePhoto(const std::filesystem::path& path, int maxSize, std::string* error, PhotoSize* fullSize,
                      ImageCodec::Refusal* refusal) {
  return DecodeUpright(path, [maxSize](int, int) { return maxSize; }, error, fullSize, refusal);
}

// Scales the long side so that the short side lands on kImportShortSide, rounded to nearest. For
// 4000 x 3000 that is (4000 * 256 + 1500) / 3000 = 341, so the photo becomes about 341 x 256. The
// sums are done in 64 bits because the products can outgrow an int.
int ImportFitSize(int width, int height) {
  const int64_t longSide = std::max(width, height);
  const int64_t shortSide = std::min(width, height);
  if (shortSide < 1) return kImportShortSide;  // no header: the decoder's own fit
  int64_t fit = shortSide <= kImportShortSide ? longSide : (longSide * kImportShortSide + shortSide / 2) / shortSide;
  // Within the pixel budget: fit x (fit * short / long) pixels at most.
  if (fit * fit * shortSide > kImportMaxPixels * longSide)
    fit = static_cast<int64_t>(std::sqrt(static_cast<double>(kImportMaxPixels) * longSide / shortSide));
  // The upper bound keeps a small photo from being enlarged.
  return static_cast<int>(std::clamp<int64_t>(fit, 1, longSide));
}

RasterPtr DecodeImportPhoto(const std::filesystem::path& path, std::string* error, PhotoSize* fullSize,
                            ImageCodec::Refusal* refusal) {
  return DecodeUpright(path, ImportFitSize, error, fullSize, refusal);
}

}  // namespace velmora
