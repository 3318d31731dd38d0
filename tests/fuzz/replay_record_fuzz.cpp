// Feeds arbitrary replay bodies to the replay reader with a checksum that
// holds, so the fuzzer reaches every field check instead of stopping at the
// checksum; then uses what decodes as the game does: matched against a
// picture of its size, continued and recorded on. Any input must decode to
// a record whose every field is in range, or be refused with a reason; under
// UBSan nothing may wrap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "puzzle/painting_record.h"
#include "storage/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace velmora;
  // "VLMR", the version, then the fuzzer's bytes as the body, then its checksum.
  std::vector<uint8_t> file = {'V', 'L', 'M', 'R', ReplayFile::kVersion};
  file.insert(file.end(), data, data + size);
  uint32_t hash = 2166136261u;
  for (const uint8_t b : file) hash = (hash ^ b) * 16777619u;
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(hash >> (8 * i)));

  ReplayFile::Contents contents;
  try {
    contents = ReplayFile::Decode(file);
  } catch (const ReplayFileError&) {
    return 0;
  }
  const int64_t pixels = int64_t{contents.width} * contents.height;
  for (const PaintedPixel& p : contents.record.pixels()) {
    if (p.x < 0 || p.y < 0 || p.x >= contents.width || p.y >= contents.height) std::abort();
    if (p.colorIndex < 0 || p.colorIndex >= pixels || p.frame < 0) std::abort();
  }
  if (contents.width <= 64 && contents.height <= 64) {
    // A picture of one palette entry, every pixel painted.
    const NumberMatrix numbers(static_cast<std::size_t>(contents.width),
                               std::vector<int32_t>(static_cast<std::size_t>(contents.height), 1));
    const FillMatrix filled(static_cast<std::size_t>(contents.width),
                            std::vector<bool>(static_cast<std::size_t>(contents.height), true));
    FindRecordMismatch(contents.record, numbers, filled);
  }
  PaintingRecord record = contents.record;
  record.ContinueAt(1'000'000);
  record.Record({0, 0}, 0, 1'000'001);
  if (!contents.record.empty() && record.pixels().back().frame <= contents.record.pixels().back().frame) std::abort();
  return 0;
}
