// The replay file of a progress file: what goes in comes back, and every
// damaged form is refused with a reason instead of half-read.
#include "storage/replay_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "storage/progress_file.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// A painting of a 300 x 200 picture: three taps in one frame each, a drag
// over a long gap of frames, and pixels far into the picture (multi-byte
// varints for pixel, entry and frame step).
PaintingRecord SampleRecord() {
  // Each entry is x, y, palette entry, frame. Palette entry 200 needs two varint bytes, and the
  // last frame step, 1000000 - 5001 = 994999, becomes 1989998 in zigzag form and needs three.
  return PaintingRecord({{0, 0, 0, 0},
                         {299, 0, 1, 1},
                         {0, 199, 2, 2},
                         {150, 100, 200, 5000},
                         {151, 100, 200, 5000},
                         {152, 101, 7, 5001},
                         {299, 199, 3, 1'000'000}});
}

std::vector<uint8_t> SampleBytes() { return ReplayFile::Encode(SampleRecord(), 300, 200); }

TEST(ReplayFileTest, ARecordComesBackAsItWasWritten) {
  const ReplayFile::Contents read = ReplayFile::Decode(SampleBytes());
  EXPECT_EQ(read.width, 300);
  EXPECT_EQ(read.height, 200);
  EXPECT_EQ(read.record.pixels(), SampleRecord().pixels());
}

TEST(ReplayFileTest, AFileWrittenByAnotherEncoderReadsAsItsRecord) {
  // tests/data/replay/taps-and-fill.replay was written from the layout
  // alone, without this code: taps, a drag and a fill on a 5 x 4 picture.
  const char* data = std::getenv("VELMORA_TEST_DATA");
  // Stops the test before a null pointer is used to build a path.
  ASSERT_NE(data, nullptr);
  const ReplayFile::Contents read = ReplayFile::Read(std::filesystem::path(data) / "replay" / "taps-and-fill.replay");
  // The two entries at frame 70 share a frame, so their order in the list is the only record of
  // which came first.
  const PaintingRecord expected({{2, 3, 0, 10}, {3, 2, 0, 14}, {0, 0, 0, 52}, {1, 0, 0, 53}, {3, 0, 0, 55},
                                 {4, 0, 0, 56}, {1, 2, 0, 70}, {2, 2, 0, 70}, {3, 3, 0, 75}});
  EXPECT_EQ(read.width, 5);
  EXPECT_EQ(read.height, 4);
  EXPECT_EQ(read.record.pixels(), expected.pixels());
  EXPECT_EQ(Files::ReadAllBytes(std::filesystem::path(data) / "replay" / "taps-and-fill.replay").value(),
            ReplayFile::Encode(expected, 5, 4));
}

TEST(ReplayFileTest, AnEmptyRecordIsAFileToo) {
  // The size is kept even with no entries, so a picture that nobody has touched still has a valid
  // replay.
  const ReplayFile::Contents read = ReplayFile::Decode(ReplayFile::Encode(PaintingRecord(), 16, 16));
  EXPECT_EQ(read.width, 16);
  EXPECT_TRUE(read.record.empty());
}

TEST(ReplayFileTest, TheFileStartsWithItsNameAndVersionAndStaysSmall) {
  const std::vector<uint8_t> bytes = SampleBytes();
  // Guards the reads of the first five bytes below.
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VLMR");
  EXPECT_EQ(bytes[4], ReplayFile::kVersion);
  // 5 header bytes, 2 + 2 + 1 for the size and count, 4 for the checksum;
  // an entry in the same frame with a small pixel number takes 3 to 6 bytes.
  EXPECT_LE(bytes.size(), 5u + 5u + 4u + 7u * 8u);
}

// bytes is a function, so the damaged file is built when its test runs, not when the suite is
// registered. name becomes part of the test's name and must therefore be unique and made of
// letters, digits or underscores.
struct DamagedCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  const char* reason;  // part of the error's message
};

// The checksum is not recomputed after the change. This suits damage that is caught before the
// checksum or by it; a wrong field behind a valid checksum needs Crafted or Encode.
std::vector<uint8_t> Changed(std::function<void(std::vector<uint8_t>&)> change) {
  std::vector<uint8_t> bytes = SampleBytes();
  change(bytes);
  return bytes;
}

// Writes seven bits a byte, lowest first, with the top bit set on every byte but the last. For
// example, 300 becomes 0xAC 0x02, and 0 is still one byte. The cast drops the higher bits, which
// later rounds write.
void PutVarint(std::vector<uint8_t>& out, uint64_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<uint8_t>(value | 0x80));
  out.push_back(static_cast<uint8_t>(value));
}

// A file made byte by byte, with a checksum that holds, so only the fields
// are wrong: entries of (zigzagged frame step, pixel, palette entry).
struct CraftedEntry {
  // Zigzag maps signed steps to unsigned numbers: 0 is 0, 1 is -1, 2 is 1, and a step n of zero or
  // more is 2 * n.
  uint64_t zigzagStep;
  uint64_t pixel;
  uint64_t entry;
};
// Takes 64-bit fields and checks none of them, so it can write values that a PaintingRecord cannot
// hold. The order of the writes is the file's layout: name, version, width, height, count,
// entries, checksum.
std::vector<uint8_t> Crafted(uint64_t width, uint64_t height, const std::vector<CraftedEntry>& entries) {
  std::vector<uint8_t> out = {'V', 'L', 'M', 'R', ReplayFile::kVersion};
  PutVarint(out, width);
  PutVarint(out, height);
  PutVarint(out, entries.size());
  for (const CraftedEntry& e : entries) {
    PutVarint(out, e.zigzagStep);
    PutVarint(out, e.pixel);
    PutVarint(out, e.entry);
  }
  uint32_t hash = 2166136261u;  // FNV-1a
  // Covers every byte so far, name and version included, and must finish before the checksum
  // itself is appended. The unsigned product wraps modulo 2^32, as FNV-1a requires.
  for (const uint8_t b : out) hash = (hash ^ b) * 16777619u;
  // Lowest byte first: a hash of 0x11223344 is stored as 44 33 22 11.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(hash >> (8 * i)));
  return out;
}
// A first step of 2 * kLargestFrame is +2^40 in zigzag form and is still accepted; the same step
// again reaches 2^41, so the error names entry 1. UINT64_MAX - 1 stands for INT64_MAX, which is
// refused at entry 0 before any sum is made.
constexpr uint64_t kLargestFrame = uint64_t{1} << 40;

class DamagedReplayFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedReplayFileTest, IsRefusedWithItsReason) {
  // Built outside the try block, so an exception from Encode would fail the test: the refusal has
  // to come from Decode.
  const std::vector<uint8_t> bytes = GetParam().bytes();
  try {
    ReplayFile::Decode(bytes);
    // Reached only if Decode accepts the bytes. An exception of another type is not caught below
    // and fails the test too.
    FAIL() << "decoded";
  } catch (const ReplayFileError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

// The expected reasons also show the order of the checks: name, version, room for a checksum,
// checksum, then the fields. Seven bytes cannot hold the 5-byte header and a 4-byte checksum. In
// OneByteChanged, byte 12 lies among the entries, since header, size and count fill bytes 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Forms, DamagedReplayFileTest,
    ::testing::Values(
        DamagedCase{"Empty", [] { return std::vector<uint8_t>{}; }, "not a replay file"},
        DamagedCase{"ForeignFile", [] { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; },
                    "not a replay file"},
        DamagedCase{"ProgressFile",
                    [] {
                      // A progress stream starts with its serialization header.
                      return std::vector<uint8_t>{0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff};
                    },
                    "not a replay file"},
        DamagedCase{"WrongVersion", [] { return Changed([](auto& b) { b[4] = 2; }); }, "version 2 is not known"},
        DamagedCase{"OnlyTheName", [] { return Changed([](auto& b) { b.resize(4); }); }, "ends before its version"},
        DamagedCase{"CutBeforeTheChecksum", [] { return Changed([](auto& b) { b.resize(7); }); },
                    "ends before its checksum"},
        DamagedCase{"TruncatedByOneByte", [] { return Changed([](auto& b) { b.pop_back(); }); }, "checksum"},
        DamagedCase{"TruncatedInTheMiddle", [] { return Changed([](auto& b) { b.resize(b.size() / 2); }); },
                    "checksum"},
        DamagedCase{"OneByteChanged", [] { return Changed([](auto& b) { b[12] ^= 0x10; }); }, "checksum"},
        DamagedCase{"PixelOutsideThePicture",
                    [] { return ReplayFile::Encode(PaintingRecord({{0, 5, 0, 0}}), 4, 4); }, "outside the picture"},
        DamagedCase{"MorePixelsThanThePictureHas",
                    [] {
                      // Five entries exceed the 2 * 2 = 4 pixels of the picture. They are also all
                      // the same pixel, but the expected message is about the count.
                      return ReplayFile::Encode(PaintingRecord(std::vector<PaintedPixel>(5, PaintedPixel{})), 2, 2);
                    },
                    "more than it holds"},
        DamagedCase{"ZeroWidth", [] { return ReplayFile::Encode(PaintingRecord(), 0, 4); }, "width 0"},
        // Each field is checked in a wide type before it is used: nothing wraps.
        DamagedCase{"FrameStepsWhoseSumLeavesTheFrames",
                    [] { return Crafted(4, 4, {{2 * kLargestFrame, 0, 0}, {2 * kLargestFrame, 1, 0}}); },
                    "entry 1: its frame step"},
        DamagedCase{"FrameStepsThatWouldWrapAnInt64",
                    [] { return Crafted(4, 4, {{UINT64_MAX - 1, 0, 0}, {UINT64_MAX - 1, 1, 0}}); },
                    "entry 0: its frame step"},
        DamagedCase{"ALastFrameOfTheLargestStamp",
                    [] { return ReplayFile::Encode(PaintingRecord({{0, 0, 0, 0}, {1, 0, 0, INT64_MAX}}), 4, 4); },
                    "entry 1: its frame step"},
        DamagedCase{"AFrameBeforeTheFirst", [] { return Crafted(4, 4, {{1, 0, 0}}); }, "entry 0: its frame step -1"},
        DamagedCase{"APaletteEntryOfTheLargestInt32",
                    [] { return ReplayFile::Encode(PaintingRecord({{0, 0, INT32_MAX, 0}}), 4, 4); },
                    "palette entry 2147483647 is more than a 4 x 4 picture can have"},
        DamagedCase{"APaletteEntryBeyondAnyInt",
                    [] { return Crafted(4, 4, {{0, 0, UINT64_MAX}}); }, "entry 0: palette entry"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(ReplayFileTest, LivesInAFolderOfItsOwnAndIsWrittenWhole) {
  testing::TempDir dir;
  const std::filesystem::path progress = dir.path() / "Saved" / "cat.jpg";
  // The progress file's folder name is kept below Replays and the suffix is added to the full file
  // name, so files called cat.jpg in different folders do not share a replay.
  EXPECT_EQ(ReplayFile::PathFor(progress), dir.path() / "Replays" / "Saved" / "cat.jpg.replay");
  // Only the progress folder is made here; Write has to create Replays/Saved itself.
  ASSERT_TRUE(Files::CreateDirectory(progress.parent_path()));
  ReplayFile::Write(ReplayFile::PathFor(progress), SampleRecord(), 300, 200);
  EXPECT_EQ(ReplayFile::Read(ReplayFile::PathFor(progress)).record.pixels(), SampleRecord().pixels());
  EXPECT_EQ(Files::ListFiles(ReplayFile::PathFor(progress).parent_path()).size(), 1u);
  EXPECT_TRUE(Files::ListFiles(dir.path() / "Temp").empty()) << "no temporary file is left behind";
  EXPECT_TRUE(Files::ListFiles(progress.parent_path()).empty()) << "nothing is written into the progress folder";
  EXPECT_TRUE(ReplayFile::DeleteFor(progress));
  EXPECT_FALSE(Files::Exists(ReplayFile::PathFor(progress)));
  EXPECT_TRUE(ReplayFile::DeleteFor(progress)) << "nothing to delete is no failure";
  EXPECT_THROW(ReplayFile::Read(ReplayFile::PathFor(progress)), FileNotFoundError);
}

TEST(PaintingRecordTest, AResumedRecordKeepsCountingFramesUp) {
  PaintingRecord record({{0, 0, 0, 40}});
  // The last stored frame is 40, so engine frame 7 becomes 41, a shift of 34, and frame 9 becomes
  // 43. The gap of two frames is preserved.
  record.ContinueAt(7);  // the engine's frame count in the new session
  record.Record({1, 0}, 0, 7);
  record.Record({2, 0}, 0, 9);
  EXPECT_EQ(record.pixels()[1].frame, 41);
  EXPECT_EQ(record.pixels()[2].frame, 43);
}

TEST(PaintingRecordTest, StampsAtTheEndOfTheRangeStayThereInsteadOfWrapping) {
  // One past INT64_MAX does not exist, so the new stamp repeats the last one.
  PaintingRecord record({{0, 0, 0, INT64_MAX}});
  record.ContinueAt(5);
  record.Record({1, 0}, 0, 6);
  EXPECT_EQ(record.pixels()[1].frame, INT64_MAX);
  PaintingRecord early({{0, 0, 0, 0}});
  // Here the shift itself is too large: frame 1 lies 2^63 + 1 after INT64_MIN, which an int64
  // cannot hold, so the stamp ends at INT64_MAX.
  early.ContinueAt(INT64_MIN);
  early.Record({1, 0}, 0, 1);
  EXPECT_EQ(early.pixels()[1].frame, INT64_MAX);
}

TEST(PaintingRecordTest, AMismatchNamesTheFirstPixelThatDoesNotFit) {
  // 2 x 2: entry 0 at the bottom row, black over entry 1 on top.
  const NumberMatrix numbers = {{1, -1}, {1, 2}};
  // Both matrices are indexed by x, then y. Pixel 1,1 has number 2, which is palette entry 1, as
  // numbers are one above entries. Pixel 0,1 is black (-1) and unfilled, so a matching record
  // leaves it out.
  const FillMatrix filled = {{true, false}, {true, true}};
  struct Case {
    std::vector<PaintedPixel> pixels;
    // Empty when the record fits. For INT32_MAX, adding one to get a number would overflow an
    // int32, yet the message must still name the entry unchanged.
    const char* mismatch;
  };
  const Case cases[] = {
      {{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 1}}, ""},
      {{{0, 0, 0, 0}, {1, 0, 0, 0}}, "painted pixel 1,1 is missing"},
      {{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 1}}, "pixel 1,1 is not of palette entry 0"},
      {{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 1}}, "pixel 0,0 comes twice"},
      {{{0, 1, 0, 0}}, "pixel 0,1 is not of palette entry 0"},
      {{{2, 0, 0, 0}}, "pixel 2,0 lies outside the picture"},
      {{{0, 0, INT32_MAX, 0}}, "pixel 0,0 is not of palette entry 2147483647"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRecordMismatch(PaintingRecord(c.pixels), numbers, filled), c.mismatch);
  // Column 0 is now unfilled, so pixel 0,0 has the right palette entry but was never painted.
  const FillMatrix unfilled = {{false, false}, {true, true}};
  EXPECT_EQ(FindRecordMismatch(PaintingRecord({{0, 0, 0, 0}}), numbers, unfilled), "pixel 0,0 is not painted");
}

}  // namespace
}  // namespace velmora
