#include "import/photo_file.h"

#include <libexif/exif-data.h>

#include <memory>

#include "import/raster_pixels.h"
#include "pixelart/orientation.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"

namespace velmora {

namespace {

// The number of colour components of a JPEG's frame (1 grey, 3 colour, 4
// CMYK), or 0 when the bytes hold no frame header.
int JpegComponents(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 0;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return 0;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return at + 9 < bytes.size() ? bytes[at + 9] : 0;
    if (marker == 0xDA || length < 2) return 0;  // image data before any frame header
    at += 2 + length;
  }
  return 0;
}

}  // namespace

int ExifOrientation(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 1;  // EXIF orientation is a JPEG matter
  const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(
      exif_data_new_from_data(bytes.data(), static_cast<unsigned int>(bytes.size())), &exif_data_unref);
  if (!data) return 1;
  ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2) return 1;
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? value : 1;
}

RasterPtr DecodePhoto(const std::filesystem::path& path, int maxSize, std::string* error) {
  const std::optional<std::vector<uint8_t>> bytes = Files::ReadAllBytes(path);
  if (!bytes) {
    if (error) *error = "cannot read the file " + path.string();
    return nullptr;
  }
  // The decoder swaps the channels of CMYK JPEGs; such a photo is refused
  // rather than shown in wrong colours.
  if (JpegComponents(*bytes) == 4) {
    if (error) *error = path.string() + ": CMYK JPEG photos cannot be imported";
    return nullptr;
  }
  std::string reason;
  RasterPtr photo = ImageCodec::Decode(*bytes, maxSize, &reason);
  if (!photo) {
    if (error) *error = path.string() + ": " + reason;
    return nullptr;
  }
  const int orientation = ExifOrientation(*bytes);
  if (orientation == 1) return photo;
  // Rasters keep the bottom row first; orientation codes count from the top.
  const pixelart::PixelImage upright =
      pixelart::FlipRows(pixelart::Orient(pixelart::FlipRows(ToPixelImage(*photo)), orientation));
  return ToRaster(upright);
}

}  // namespace velmora
