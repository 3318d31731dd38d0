/*
 * Finds the size and layout of a PNG or JPEG from its header bytes, without decoding pixels.
 * ReadImageHeader picks a reader by the signature: ReadPng takes its fields from fixed offsets,
 * while ReadJpeg walks from marker to marker until it meets a frame header. CheckImageHeader runs
 * the same reading and then applies the pixel budget. No state is kept between calls, and a
 * failure comes back as nullopt with the reason in *error when the caller gave one.
 */
#include "platform/core/image_header.h"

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

// Between passes `at` stands where the next marker's 0xFF must be. Every pass that goes on has
// moved `at` forward, so the walk ends at a frame header or a failure.
std::optional<ImageHeader> ReadJpeg(std::span<const uint8_t> bytes, std::string* error) {
  std::size_t at = 2;  // after SOI
  while (true) {
    // A marker is 0xFF (any number of fill bytes) and a code.
    if (at >= bytes.size() || bytes[at] != 0xff) return Fail(error, "the JPEG ends or breaks before its frame header");
    while (at < bytes.size() && bytes[at] == 0xff) ++at;
    if (at >= bytes.size()) return Fail(error, "the JPEG ends before its frame header");
    const uint8_t marker = bytes[at++];
    // Markers without a length.
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
    // A second start, an end, a scan or a stuffed zero. Scan data carries no length to skip by, so
    // the walk cannot go past it.
    if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || marker == 0x00)
      return Fail(error, "the JPEG has no frame header before its image data");
    if (at + 2 > bytes.size()) return Fail(error, "the JPEG ends inside a marker");
    // The length counts its own two bytes, which is why less than 2 is malformed. With a marker at
    // byte 2, `at` is 4 here; a length of 16 puts the next marker at byte 20.
    const std::size_t length = BigEndian16(bytes.data() + at);
    if (length < 2 || at + length > bytes.size()) return Fail(error, "the JPEG ends inside a marker");
    if (IsFrameMarker(marker)) {
      // Length, precision, height, width, component count.
      if (length < 8) return Fail(error, "the JPEG frame header is cut short");
      const uint8_t* frame = bytes.data() + at + 2;
      ImageHeader header;
      header.format = ImageHeader::Format::Jpeg;
      // JPEG stores the height before the width. The minimum length of 8 makes frame[5] the last
      // byte sure to be present.
      header.height = BigEndian16(frame + 1);
      header.width = BigEndian16(frame + 3);
      header.components = frame[5];
      header.progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
      if (header.width == 0 || header.height == 0) return Fail(error, "the JPEG declares a size of zero");
      if (header.components != 1 && header.components != 3 && header.components != 4)
        return Fail(error, "the JPEG has a colour layout the game cannot read");
      // Each component adds three bytes to the fixed eight, so a three-component frame needs a
      // length of at least 17.
      if (length < 8 + 3u * static_cast<unsigned>(header.components))
        return Fail(error, "the JPEG frame header is cut short");
      return header;
    }
    at += length;
  }
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const uint8_t> bytes, std::string* error) {
  // The length is tested first so that the comparison never reads past short input.
  if (bytes.size() >= kPngSignature.size() && std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) == 0)
    return ReadPng(bytes, error);
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return ReadJpeg(bytes, error);
  return Fail(error, "not a PNG or JPEG image");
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
