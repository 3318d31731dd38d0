#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/raster.h"

namespace velmora::ImageCodec {

// Decodes PNG or JPEG bytes into an RGBA32 raster whose row y = 0 is the
// image's bottom row. An image larger than maxSize x maxSize is scaled down
// with point sampling to fit, keeping its aspect ratio; maxSize <= 0 means no
// limit. Returns nullptr and sets *error (when given) on failure.
RasterPtr Decode(std::span<const uint8_t> bytes, int maxSize, std::string* error);

// Reads the file and decodes it as Decode does.
RasterPtr DecodeFile(const std::filesystem::path& path, int maxSize, std::string* error);

// Encodes a raster of any pixel format as PNG; the PNG's top row is the
// raster's row y = H - 1. An empty (0-sized or released) raster gives no bytes.
std::vector<uint8_t> EncodePng(const Raster& raster);

}  // namespace velmora::ImageCodec
