/*
 * Stores the order in which a picture was painted as a compact binary file: magic, version byte,
 * variable-length numbers for size, count and entries, then a checksum over everything before it.
 * Encode and Decode mirror each other field by field, so a change to one needs the same change in
 * the other and a new kVersion. Decode still checks every number after the checksum matches,
 * because a matching sum shows only that the bytes are the ones summed, not that they make sense.
 * Write and Read add the file access around the two.
 */
#include "storage/replay_file.h"

#include <cstring>
#include <string>

#include "platform/core/files.h"

namespace velmora::ReplayFile {
namespace {

constexpr uint8_t kMagic[4] = {'V', 'L', 'M', 'R'};
// Two sides at this limit give 2^28 pixels, so a pixel index fits in int32_t and three times a
// valid count stays far from overflow.
constexpr int32_t kMaxSide = 16384;
// Frame stamps stay within this (at 60 frames a second, over 500 years), so
// no sum of steps, and no stamp that recording continues from, can wrap.
constexpr int64_t kMaxFrame = int64_t{1} << 40;
// A 256 x 256 picture's replay takes well under 1 MiB.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// 32-bit FNV-1a, which combines each byte before multiplying. It catches accidental damage; it has
// no key and proves nothing about who wrote the file.
uint32_t Fnv1a(std::span<const uint8_t> bytes) {
  uint32_t hash = 2166136261u;
  for (const uint8_t b : bytes) {
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

// Writes seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02. Values below 128, zero included, take one byte.
void PutVarint(std::vector<uint8_t>& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

// Interleaves negative and positive numbers so that small steps either way stay short: 0, -1, 1,
// -2 become 0, 1, 2, 3. A plain cast would make -1 a ten-byte number.
uint64_t ZigZag(int64_t value) {
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

// Undoes ZigZag: the low bit holds the sign, so 3 gives 1 ^ -1, which is -2.
int64_t UnZigZag(uint64_t value) {
  return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// Reads the body of a file front to back; every step checks the bytes left.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t Varint(const char* what) {
    uint64_t value = 0;
    // The shift runs from 0 to 63, so at most ten bytes are read; a tenth byte that still asks for
    // more ends in the error below. For 0xAC 0x02 the parts are 44 and 2 << 7, together 300.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) throw ReplayFileError(std::string("the file ends inside ") + what);
      const uint8_t b = bytes_[at_++];
      value |= static_cast<uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return value;
    }
    throw ReplayFileError(std::string("the ") + what + " is too long a number");
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The comparison is made in 64 bits before narrowing, otherwise 2^32 + 1 would pass as a side of
// 1.
int32_t Side(uint64_t value, const char* what) {
  if (value < 1 || value > static_cast<uint64_t>(kMaxSide))
    throw ReplayFileError(std::string("the picture ") + what + " " + std::to_string(value) + " is not valid");
  return static_cast<int32_t>(value);
}

}  // namespace

std::filesystem::path PathFor(const std::filesystem::path& progressFile) {
  return StorageLayout::ReplayPathFor(progressFile);
}

bool IsReplayFile(const std::filesystem::path& file) { return file.filename().string().ends_with(kExtension); }

// Every pixel must lie inside width x height, because its position is stored as one number and
// nothing here checks it; Decode refuses an index outside the picture.
std::vector<uint8_t> Encode(const PaintingRecord& record, int32_t width, int32_t height) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  // Only an estimate to avoid regrowing; longer entries still fit.
  out.reserve(16 + record.size() * 6);
  out.push_back(kVersion);
  PutVarint(out, static_cast<uint64_t>(width));
  PutVarint(out, static_cast<uint64_t>(height));
  PutVarint(out, record.size());
  int64_t frame = 0;
  for (const PaintedPixel& p : record.pixels()) {
    // Frames are stored as steps from the previous entry, the first from 0. Frames 100, 103, 101
    // give steps 100, 3, -2, which ZigZag turns into 200, 6, 3.
    PutVarint(out, ZigZag(p.frame - frame));
    frame = p.frame;
    // Row by row: in a picture 10 wide, x 3 and y 2 become 23.
    PutVarint(out, static_cast<uint64_t>(p.y) * static_cast<uint64_t>(width) + static_cast<uint64_t>(p.x));
    PutVarint(out, static_cast<uint64_t>(p.colorIndex));
  }
  // Taken before its own four bytes are appended, lowest byte first, since Decode sums everything
  // except the last four.
  const uint32_t sum = Fnv1a(out);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(sum >> (8 * i)));
  return out;
}

Contents Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    throw ReplayFileError("it is not a replay file");
  if (bytes.size() < sizeof kMagic + 1) throw ReplayFileError("the file ends before its version");
  // Compared before the checksum, so a file of another version is reported as such and not as
  // damaged.
  if (bytes[4] != kVersion)
    throw ReplayFileError("its version " + std::to_string(bytes[4]) + " is not known (expected " +
                          std::to_string(kVersion) + ")");
  // With at least nine bytes present, taking four off for the checksum below cannot reach into the
  // magic or version.
  if (bytes.size() < sizeof kMagic + 1 + 4) throw ReplayFileError("the file ends before its checksum");
  const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<uint32_t>(bytes[body.size() + i]) << (8 * i);
  if (stored != Fnv1a(body)) throw ReplayFileError("the file is damaged or truncated (its checksum does not match)");

  Cursor in(body.subspan(sizeof kMagic + 1));
  Contents contents;
  contents.width = Side(in.Varint("width"), "width");
  contents.height = Side(in.Varint("height"), "height");
  const uint64_t pixels = static_cast<uint64_t>(contents.width) * static_cast<uint64_t>(contents.height);
  // The count is limited before memory is reserved for it: with 30 bytes left, no more than ten
  // entries are accepted, whatever the file claims. Testing against the pixel total first keeps
  // the multiplication by three small.
  const uint64_t count = in.Varint("pixel count");
  // Each entry takes three bytes at least, and no pixel is painted twice.
  if (count > pixels || count * 3 > in.left())
    throw ReplayFileError("it names " + std::to_string(count) + " pixels, more than it holds");
  std::vector<PaintedPixel> entries;
  entries.reserve(static_cast<std::size_t>(count));
  int64_t frame = 0;
  for (uint64_t i = 0; i < count; ++i) {
    const std::string entry = "entry " + std::to_string(i);
    const int64_t step = UnZigZag(in.Varint("a frame step"));
    // Both within kMaxFrame, so the sum cannot wrap.
    if (step < -kMaxFrame || step > kMaxFrame || frame + step < 0 || frame + step > kMaxFrame)
      throw ReplayFileError(entry + ": its frame step " + std::to_string(step) + " leads outside frames 0 to " +
                            std::to_string(kMaxFrame));
    // The sum carries over to the next entry, just as Encode keeps the last frame, so entries can
    // only be read in order from the first.
    frame += step;
    const uint64_t index = in.Varint("a pixel");
    const uint64_t color = in.Varint("a palette entry");
    if (index >= pixels)
      throw ReplayFileError(entry + ": pixel " + std::to_string(index) + " lies outside the picture");
    // A picture has no more palette entries than pixels.
    if (color >= pixels)
      throw ReplayFileError(entry + ": palette entry " + std::to_string(color) + " is more than a " +
                            std::to_string(contents.width) + " x " + std::to_string(contents.height) +
                            " picture can have");
    // Splits the index back into column and row: 23 in a picture 10 wide gives x 3 and y 2.
    entries.push_back({static_cast<int32_t>(index % static_cast<uint64_t>(contents.width)),
                       static_cast<int32_t>(index / static_cast<uint64_t>(contents.width)),
                       static_cast<int32_t>(color), frame});
  }
  // Leftover bytes mean the count and the entries disagree, so the file is refused even though its
  // checksum matched.
  if (in.left() != 0) throw ReplayFileError("it holds " + std::to_string(in.left()) + " bytes after its last pixel");
  contents.record = PaintingRecord(std::move(entries));
  return contents;
}

// The replay is encoded in memory first, so a failure there creates no folder and leaves an
// existing replay alone.
void Write(const std::filesystem::path& path, const PaintingRecord& record, int32_t width, int32_t height) {
  if (path.empty()) throw FileWriteError("no path to save the replay to");
  const std::vector<uint8_t> bytes = Encode(record, width, height);
  if (!Files::CreateDirectory(path.parent_path()))
    throw FileWriteError("Could not create the folder of \"" + path.string() + "\"");
  if (const std::string error = Files::WriteAllBytesAtomic(path, bytes, StorageLayout::TemporaryFolderFor(path));
      !error.empty())
    throw FileWriteError(error);
}

Contents Read(const std::filesystem::path& path) {
  const Files::FileRead read = Files::ReadFile(path, kMaxFileBytes);
  if (read.outcome == Files::ReadOutcome::Missing)
    throw FileNotFoundError("Could not find file \"" + path.string() + "\"");
  if (read.outcome == Files::ReadOutcome::Failed) throw FileReadError(read.error);
  // What remains here is a path that is not a regular file or a file over the size limit. Both get
  // the same type as a decoding error, so callers can tell an unusable replay from one that is
  // missing or could not be read.
  if (!read.ok()) throw ReplayFileError(read.error);
  return Decode(read.bytes);
}

// A replay that does not exist counts as deleted, so calling this twice, or for a picture without
// a replay, still returns true.
bool DeleteFor(const std::filesystem::path& progressFile) {
  const std::filesystem::path replay = PathFor(progressFile);
  return !Files::Exists(replay) || Files::Delete(replay);
}

}  // namespace velmora::ReplayFile
