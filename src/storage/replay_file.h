#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "puzzle/painting_record.h"
#include "storage/storage_errors.h"
#include "storage/storage_layout.h"

namespace velmora {

// The painting record of a picture in a small file of its own, kept apart
// from the progress files (Replays/<folder>/<name>.replay, see
// storage_layout.h), so progress files and their folders stay exactly as
// other readers expect them. Layout:
//   "VLMR", version byte 1,
//   varint width, varint height, varint count,
//   count entries of (zigzag varint frame step, varint y * width + x,
//                     varint palette entry),
//   FNV-1a 32-bit checksum of everything before it, little-endian.
// A varint holds 7 bits a byte, low bits first, the top bit set on every
// byte but the last.
namespace ReplayFile {

inline constexpr uint8_t kVersion = 1;
inline constexpr const char* kExtension = StorageLayout::kReplayExtension;

// The replay file that belongs to a progress file.
std::filesystem::path PathFor(const std::filesystem::path& progressFile);
// True for a name ending in ".replay".
bool IsReplayFile(const std::filesystem::path& file);

std::vector<uint8_t> Encode(const PaintingRecord& record, int32_t width, int32_t height);

// What a file holds: the picture size it was recorded for and the pixels.
struct Contents {
  int32_t width = 0;
  int32_t height = 0;
  PaintingRecord record;
};
// Throws ReplayFileError naming what is wrong (foreign bytes, an unknown
// version, a truncated or damaged file, a pixel outside the picture).
Contents Decode(std::span<const uint8_t> bytes);

// Written to a temporary file first and renamed over the old one. Throws
// FileWriteError.
void Write(const std::filesystem::path& path, const PaintingRecord& record, int32_t width, int32_t height);
// Throws FileNotFoundError when there is none, FileReadError when it exists
// but cannot be read now, ReplayFileError when it cannot be used.
Contents Read(const std::filesystem::path& path);
// Removes the replay file of a progress file if there is one; false when
// one exists and could not be removed.
bool DeleteFor(const std::filesystem::path& progressFile);

}  // namespace ReplayFile
}  // namespace velmora
