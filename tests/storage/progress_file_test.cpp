/*
 * Saves progress records to real files in a temporary directory and checks what comes back. Sample
 * records pass through WriteProgressFile, and ReadProgressRecord's result is compared with the
 * original. Interrupted and failing saves are provoked by a file size limit in a forked child,
 * after which the parent checks that the earlier save is still readable and looks for leftover
 * files. The last test touches no file: it turns records into rasters in memory and damages them
 * one field at a time.
 */
#include "storage/progress_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "storage/record_stream_builder.h"
#include "storage/storage_errors.h"
#include "storage/storage_layout.h"
#include "support/temp_dir.h"
#include "support/same_record.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::SampleRecord;

using testing::ExpectSameRecord;

// Runs fn in a child process whose files may not grow past `limit` bytes and
// returns the child's wait status.
int RunWithFileSizeLimit(rlim_t limit, bool ignoreSignal, const std::function<int()>& fn) {
  // The limit is set in a child because an unprivileged process cannot raise a hard limit again,
  // and the test process still has files to write. Both processes see the same directory on disk,
  // so the parent can inspect what the save left behind.
  const pid_t pid = ::fork();
  // _exit skips exit handlers and static destructors, so the test program's own state is torn down
  // by the parent alone. The callback's result becomes the exit status, of which the parent sees
  // the low eight bits.
  if (pid == 0) {
    ::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
    const rlimit cap{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &cap);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

class ProgressFileTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) { return dir_.path() / name; }
  testing::TempDir dir_;
  // Messages stay captured until Clear, which matters when a test expects a message to be absent.
  LogCapture log_;
};

// The largest pictures a player can colour: the import editor's 128-cell
// grid (catalogue pictures of 128 cells too) and the 256 x 256 an import
// decodes, in every pixel format, every flag set.
TEST_F(ProgressFileTest, TheLargestPicturesAreWrittenAndReadBack) {
  struct Case {
    int32_t side;
    int32_t format;
  };
  for (const Case c : {Case{128, 5}, Case{128, 4}, Case{256, 5}, Case{256, 4}, Case{256, 3}}) {
    const fs::path path = File("big-" + std::to_string(c.side) + "-" + std::to_string(c.format) + ".jpg");
    TexutreSaveData record = SampleRecord(c.side, c.side, c.format);
    // assign sets the flags but keeps each column's length, so the flag matrix still fits the
    // picture.
    for (auto& column : record.completedData) column.assign(column.size(), true);
    ASSERT_NO_THROW(WriteProgressFile(path, record)) << c.side << " format " << c.format;
    ExpectSameRecord(ReadProgressRecord(path), record);
    EXPECT_EQ(ReadProgressFile(path).tex->width(), c.side);
  }
}

// A record whose encoding is `bytes` long: the 256 x 256 record with its
// preview array lengthened (each byte more in the array is one more in the
// stream).
TexutreSaveData RecordOfEncodedSize(std::size_t bytes) {
  TexutreSaveData record = SampleRecord(256, 256, 5);
  const std::size_t base = EncodeTexutreSaveData(record).size();
  // bytes must not be below base: the subtraction is unsigned and would wrap to a huge size. The
  // longer preview no longer has four bytes a pixel, so the tests read this record back as a
  // record, not as rasters.
  record.previewData.resize(record.previewData.size() + (bytes - base), 0x7f);
  return record;
}

TEST_F(ProgressFileTest, ARecordOfTheLimitIsWrittenAndRead) {
  const TexutreSaveData record = RecordOfEncodedSize(kMaxProgressFileBytes);
  // Proves the helper's one-byte-for-one-byte assumption first; otherwise the test could pass
  // without touching the limit.
  ASSERT_EQ(EncodeTexutreSaveData(record).size(), kMaxProgressFileBytes);
  const fs::path path = File("limit.jpg");
  ASSERT_NO_THROW(WriteProgressFile(path, record));
  EXPECT_EQ(fs::file_size(path), kMaxProgressFileBytes);
  ExpectSameRecord(ReadProgressRecord(path), record);
}

TEST_F(ProgressFileTest, ARecordOneByteOverTheLimitIsRefusedByTheWriterAndTheReader) {
  const TexutreSaveData record = RecordOfEncodedSize(kMaxProgressFileBytes + 1);
  const std::vector<uint8_t> encoded = EncodeTexutreSaveData(record);
  ASSERT_EQ(encoded.size(), kMaxProgressFileBytes + 1);

  // The writer refuses and leaves the earlier save as it was.
  const fs::path path = File("over.jpg");
  const TexutreSaveData earlier = SampleRecord(8, 8, 4);
  WriteProgressFile(path, earlier);
  // The record is 1048577 bytes encoded, one more than allowed. The save already at this path
  // shows that the refusal comes before the old file is replaced.
  EXPECT_THROW(WriteProgressFile(path, record), SerializationError);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "more than the 1048576 a progress file may have"));
  ExpectSameRecord(ReadProgressRecord(path), earlier);
  EXPECT_EQ(Files::ListFiles(dir_.path()).size(), 1u) << "no temporary file is left behind";

  // The same bytes put there by other means are refused by the reader.
  const fs::path foreign = File("foreign.jpg");
  // Writing the raw bytes goes around WriteProgressFile and its size check. An empty result means
  // the write succeeded.
  ASSERT_TRUE(Files::WriteAllBytesAtomic(foreign, encoded).empty());
  EXPECT_THROW(ReadProgressRecord(foreign), UnusableFileError);
}

TEST_F(ProgressFileTest, SavingTwiceLeavesOneRecordWithTheSecondState) {
  const fs::path path = File("cat.jpg");
  WriteProgressFile(path, SampleRecord(4, 4, 4));
  TexutreSaveData second = SampleRecord(4, 4, 4);
  // One flipped flag makes the two states differ, so a second save that did nothing would be
  // noticed.
  second.completedData[2][3] = !second.completedData[2][3];
  WriteProgressFile(path, second);
  ExpectSameRecord(ReadProgressRecord(path), second);
  EXPECT_EQ(Files::ListFiles(dir_.path()).size(), 1u) << "no temporary file is left behind";
}

TEST_F(ProgressFileTest, ASaveKilledMidWriteLeavesTheOldFileReadable) {
  const fs::path path = dir_.path() / "Saved" / "cat.jpg";
  ASSERT_TRUE(Files::CreateDirectory(path.parent_path()));
  const TexutreSaveData old = SampleRecord(8, 8, 4);
  WriteProgressFile(path, old);

  // The child is killed by SIGXFSZ in the middle of writing the new record.
  const int status = RunWithFileSizeLimit(4096, false, [&] {
    // The preview alone is 256 * 256 * 4 = 262144 bytes, far past the 4096 allowed, so the write
    // cannot finish. With the default signal action the child dies there and never reaches the
    // return.
    WriteProgressFile(path, SampleRecord(256, 256, 5));
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was expected to be killed";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

  ExpectSameRecord(ReadProgressRecord(path), old);
  // The torn temporary file is in the Temp folder, not beside it.
  EXPECT_EQ(Files::ListFiles(path.parent_path()), std::vector<fs::path>{path});
  // Asserted, not merely expected, because the next line indexes the first element.
  ASSERT_EQ(Files::ListFiles(StorageLayout::TemporaryFolderFor(path)).size(), 1u);
  EXPECT_TRUE(Files::IsTemporaryWriteFile(Files::ListFiles(StorageLayout::TemporaryFolderFor(path))[0]));
}

TEST_F(ProgressFileTest, AFailedWriteRaisesAndKeepsTheOldFile) {
  const fs::path path = File("cat.jpg");
  const TexutreSaveData old = SampleRecord(8, 8, 4);
  WriteProgressFile(path, old);
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
  // process, so the writer's own error path runs.
  const int status = RunWithFileSizeLimit(4096, true, [&] {
    // An exception cannot cross from the child to the parent, so it is turned into exit status 42;
    // 0 would mean that the save reported no error.
    try {
      WriteProgressFile(path, SampleRecord(256, 256, 5));
    } catch (const FileWriteError&) {
      return 42;
    }
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42) << "the disk-full error reaches the caller";
  ExpectSameRecord(ReadProgressRecord(path), old);
  EXPECT_EQ(Files::ListFiles(dir_.path()).size(), 1u);
}

TEST_F(ProgressFileTest, ReadErrorsAreRaisedByKind) {
  EXPECT_THROW(ReadProgressRecord(File("missing.jpg")), FileNotFoundError);

  ASSERT_TRUE(Files::WriteAllTextAtomic(File("junk.jpg"), "not a stream").empty());
  EXPECT_THROW(ReadProgressRecord(File("junk.jpg")), SerializationError);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Failed to serialize. Reason: the stream does not start with"));

  // The junk file has just logged "Failed to serialize"; without clearing, the check for its
  // absence below would fail.
  log_.Clear();
  testing::RecordLayout other;
  other.className = "PersistentData+Other";
  ASSERT_TRUE(Files::WriteAllBytesAtomic(File("other.jpg"), testing::BuildRecordStream(SampleRecord(1, 1, 4), other))
                  .empty());
  EXPECT_THROW(ReadProgressRecord(File("other.jpg")), RecordTypeError);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "Failed to serialize")) << "a type error is not a decoding failure";
}

TEST_F(ProgressFileTest, BuildsRastersAndRefusesBytesTooShortForTheSize) {
  TexutreSaveData rgb = SampleRecord(5, 3, 3);
  const ImportedTextureData read = MakeImportedTextureData("x", rgb);
  EXPECT_EQ(read.tex->format(), PixelFormat::RGB24);
  EXPECT_EQ(read.previewTex->format(), PixelFormat::RGBA32) << "the preview is always RGBA";
  EXPECT_EQ(std::vector<uint8_t>(read.tex->RawBytes().begin(), read.tex->RawBytes().end()), rgb.data);
  EXPECT_EQ(std::vector<uint8_t>(read.previewTex->RawBytes().begin(), read.previewTex->RawBytes().end()),
            rgb.previewData);
  // In the 5-wide preview, pixel (1, 2) starts at byte (2 * 5 + 1) * 4 = 44 and its alpha is byte
  // 47. This pins the row order as well as the channel order.
  EXPECT_EQ(read.previewTex->GetPixel(1, 2).a, ByteToChannel(rgb.previewData[(2 * 5 + 1) * 4 + 3]));

  struct Case {
    const char* name;
    std::function<void(TexutreSaveData&)> damage;
  };
  const std::vector<Case> cases = {
      {"data one byte short", [](TexutreSaveData& r) { r.data.pop_back(); }},
      {"preview one byte short", [](TexutreSaveData& r) { r.previewData.pop_back(); }},
      {"preview sized for RGB", [](TexutreSaveData& r) { r.previewData.resize(r.data.size()); }},
      {"unknown pixel format", [](TexutreSaveData& r) { r.textureFormat = 7; }},
      {"huge size with few bytes",
       [](TexutreSaveData& r) {
         // The product is 2^60 pixels. Computed in 32 bits it would wrap to 0, and the few bytes
         // present would seem enough.
         r.width = 1 << 30, r.height = 1 << 30;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy, so a refusal comes from that one change.
    TexutreSaveData damaged = rgb;
    c.damage(damaged);
    EXPECT_THROW(MakeImportedTextureData("x", damaged), RasterLoadError);
  }
}

}  // namespace
}  // namespace velmora
