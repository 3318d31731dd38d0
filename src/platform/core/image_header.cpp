#include "platform/core/image_header.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmora {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// PNG allows sides up to 2^31 - 1; libpng's own default limit is a million.
constexpr uint32_t kMaxSide = 1'000'000;

// Each byte is widened before its shift, so a first byte of 0x80 or more cannot run into the sign
// bit of an int. The caller must have checked that four bytes are there.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

std::optional<ImageHeader> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

std::optional<ImageHeader> ReadPng(std::span<const uint8_t> bytes, std::string* error) {
  // Signature, then the IHDR chunk: length 13, type, width, height, bit
  // depth, colour type, compression, filter, interlace.
  if (bytes.size() < 8 + 8 + 13) return Fail(error, "the PNG header is cut short");
  // The size check above covers 29 bytes, so the last field read below, fields[12] at byte 28, is
  // still inside the data.
  const uint8_t* ihdr = bytes.data() + 8;
  if (BigEndian32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0)
    return Fail(error, "the PNG does not start with its header chunk");
  const uint8_t* fields = ihdr + 8;
  const uint32_t width = BigEndian32(fields);
  const uint32_t height = BigEndian32(fields + 4);
  const uint8_t depth = fields[8];
  const uint8_t colour = fields[9];
  const uint8_t interlace = fields[12];
  if (width == 0 || height == 0) return Fail(error, "the PNG declares a size of zero");
  // Must come before the casts to int below, since a 32-bit unsigned side may not fit one.
  if (width > kMaxSide || height > kMaxSide) return Fail(error, "the PNG declares a side of more than a million pixels");
  // Depth and colour type are only valid in certain pairs: a palette image (type 3) stops at 8
  // bits, and types 2, 4 and 6 start there.
  const bool depthFits = (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                         (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                         ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
  if (!depthFits) return Fail(error, "the PNG declares an unknown pixel layout");
  if (fields[10] != 0 || fields[11] != 0 || interlace > 1) return Fail(error, "the PNG declares an unknown method");
  ImageHeader header;
  header.format = ImageHeader::Format::Png;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  header.interlaced = interlace == 1;
  return header;
}

bool IsFrameMarker(uint8_t marker) {
  // SOF0 ... SOF15, except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the marker segments of JPEG bytes from the start of image up to and
// including the first start of scan, calling visit(marker, payload) for each;
// a visit that returns true ends the walk. Returns an error, or "" once a
// visit ended it.
template <typename Visit>
const char* WalkJpegSegments(std::span<const uint8_t> bytes, Visit visit) {
  std::size_t at = 2;  // after SOI
  while (true) {
    // A marker is 0xFF (any number of fill bytes) and a code.
    if (at >= bytes.size() || bytes[at] != 0xff) return "the JPEG ends or breaks before its image data";
    while (at < bytes.size() && bytes[at] == 0xff) ++at;
    if (at >= bytes.size()) return "the JPEG ends before its image data";
    const uint8_t marker = bytes[at++];
    // Markers without a length.
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
    if (marker == 0xd8 || marker == 0xd9 || marker == 0x00) return "the JPEG has no image data";
    if (at + 2 > bytes.size()) return "the JPEG ends inside a marker";
    const std::size_t length = BigEndian16(bytes.data() + at);
    if (length < 2 || at + length > bytes.size()) return "the JPEG ends inside a marker";
    if (visit(marker, bytes.subspan(at + 2, length - 2))) return "";
    if (marker == 0xda) return "the JPEG's scan ends the walk";
    at += length;
  }
}

// The coefficient bytes libjpeg keeps for a whole picture: every component's
// blocks, rounded up to whole MCUs, at 64 two-byte coefficients a block.
uint64_t WholeCoefficientBytes(const ImageHeader& header, std::span<const uint8_t> frame) {
  int hMax = 1, vMax = 1;
  for (int i = 0; i < header.components; ++i) {
    hMax = std::max(hMax, frame[6 + 3 * i + 1] >> 4);
    vMax = std::max(vMax, frame[6 + 3 * i + 1] & 15);
  }
  uint64_t blocks = 0;
  for (int i = 0; i < header.components; ++i) {
    const uint64_t h = std::max(1, frame[6 + 3 * i + 1] >> 4), v = std::max(1, frame[6 + 3 * i + 1] & 15);
    const uint64_t columns = (uint64_t(header.width) * h + 8 * hMax - 1) / (8 * hMax);
    const uint64_t rows = (uint64_t(header.height) * v + 8 * vMax - 1) / (8 * vMax);
    blocks += ((columns + h - 1) / h * h) * ((rows + v - 1) / v * v);
  }
  return blocks * 64 * 2;
}

std::optional<ImageHeader> ReadJpeg(std::span<const uint8_t> bytes, std::string* error) {
  std::optional<ImageHeader> header;
  std::span<const uint8_t> frame;
  const char* failure = nullptr;
  const auto Stop = [&failure](const char* why) {
    failure = why;
    return true;
  };
  const char* walked = WalkJpegSegments(bytes, [&](uint8_t marker, std::span<const uint8_t> payload) {
    if (IsFrameMarker(marker) && !header) {
      // Precision, height, width, component count, then 3 bytes a component.
      if (payload.size() < 6) return Stop("the JPEG frame header is cut short");
      ImageHeader h;
      h.format = ImageHeader::Format::Jpeg;
      h.height = BigEndian16(payload.data() + 1);
      h.width = BigEndian16(payload.data() + 3);
      h.components = payload[5];
      h.progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
      if (h.width == 0 || h.height == 0) return Stop("the JPEG declares a size of zero");
      if (h.components != 1 && h.components != 3 && h.components != 4)
        return Stop("the JPEG has a colour layout the game cannot read");
      if (payload.size() < 6 + 3u * static_cast<unsigned>(h.components))
        return Stop("the JPEG frame header is cut short");
      header = h;
      frame = payload;
      return false;
    }
    if (marker == 0xda) {
      if (!header) return Stop("the JPEG has no frame header before its image data");
      // The first scan's component count: fewer than the frame's means the
      // colours come in separate scans, held whole like a progressive one.
      const bool separate = !payload.empty() && payload[0] < header->components;
      if (header->progressive || separate) header->wholeCoefficientBytes = WholeCoefficientBytes(*header, frame);
      return true;
    }
    return false;
  });
  if (failure) return Fail(error, failure);
  // A frame header but no scan yet (a file cut short): the decoder refuses it.
  if (header) return header;
  return Fail(error, *walked ? walked : "the JPEG has no frame header before its image data");
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const uint8_t> bytes, std::string* error) {
  // The length is tested first so that the comparison never reads past short input.
  if (bytes.size() >= kPngSignature.size() && std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0)
    return ReadPng(bytes, error);
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return ReadJpeg(bytes, error);
  return Fail(error, "not a PNG or JPEG image");
}

std::span<const uint8_t> JpegExifSegment(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
  if (bytes.size() < 3 || bytes[0] != 0xff || bytes[1] != 0xd8) return {};
  std::span<const uint8_t> exif;
  WalkJpegSegments(bytes, [&](uint8_t marker, std::span<const uint8_t> payload) {
    if (marker != 0xe1 || payload.size() < sizeof kExif || std::memcmp(payload.data(), kExif, sizeof kExif) != 0)
      return marker == 0xda;
    exif = payload;
    return true;
  });
  return exif;
}

std::optional<ImageHeader> CheckImageHeader(std::span<const uint8_t> bytes, std::string* error) {
  std::optional<ImageHeader> header = ReadImageHeader(bytes, error);
  // The limit itself is allowed: 8000 x 8000 is exactly 64,000,000 pixels and passes.
  if (header && header->pixels() > kMaxImagePixels) {
    if (error)
      *error = "the picture is " + std::to_string(header->width) + " x " + std::to_string(header->height) +
               " pixels, more than the " + std::to_string(kMaxImagePixels / 1'000'000) + " megapixels it may have";
    return std::nullopt;
  }
  return header;
}

}  // namespace velmora
