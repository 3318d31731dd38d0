#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velmora {

// What the first bytes of a PNG or JPEG file say about the picture, read
// before anything is decoded, so that a picture too large to hold is refused
// for the cost of its header.
struct ImageHeader {
  enum class Format { Png, Jpeg };
  Format format = Format::Png;
  int width = 0;
  int height = 0;
  int components = 0;       // JPEG: colour components in the frame (1, 3 or 4)
  bool interlaced = false;  // PNG: Adam7
  bool progressive = false; // JPEG: progressive or multi-scan frame
  // JPEG: the bytes of DCT coefficients the decoder holds for the whole
  // picture when the first scan does not carry every component at once
  // (progressive, or colours in separate scans); 0 when it decodes row by row.
  uint64_t wholeCoefficientBytes = 0;

  uint64_t pixels() const { return static_cast<uint64_t>(width) * static_cast<uint64_t>(height); }
};

// The most pixels a picture may declare: 64 megapixels.
inline constexpr uint64_t kMaxImagePixels = 64'000'000;

// Reads the header of PNG or JPEG bytes. Returns nullopt and says why in
// *error (when given) for anything else, a header that is cut short or
// malformed, or a size of zero. The size is not checked against the budget.
std::optional<ImageHeader> ReadImageHeader(std::span<const uint8_t> bytes, std::string* error);

// The EXIF data of JPEG bytes: the payload of the first APP1 segment before
// the image data that starts "Exif\0\0" (a segment holds at most 65,533
// bytes, so this is all a reader of EXIF ever sees). Empty when there is none.
std::span<const uint8_t> JpegExifSegment(std::span<const uint8_t> bytes);

// The header when the picture is within kMaxImagePixels; otherwise nullopt
// with a message for the player, such as "the picture is 30000 x 30000
// pixels, more than the 64 megapixels it may have".
std::optional<ImageHeader> CheckImageHeader(std::span<const uint8_t> bytes, std::string* error);

}  // namespace velmora
