// Feeds arbitrary bytes to the replay-file decoder. Any input must end in
// a decoded record or a clean error; a record that decodes must survive
// our own encode and decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "storage/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace velmora;
  ReplayFile::Contents first;
  try {
    first = ReplayFile::Decode(std::span(data, size));
  } catch (const ReplayFileError&) {
    return 0;
  }
  const ReplayFile::Contents again = ReplayFile::Decode(ReplayFile::Encode(first.record, first.width, first.height));
  if (again.width != first.width || again.height != first.height || again.record.pixels() != first.record.pixels())
    std::abort();
  return 0;
}
