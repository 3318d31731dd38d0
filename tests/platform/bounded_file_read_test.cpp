// Reading files that are not what they seem: FIFOs, devices, huge sparse
// files, unreadable files, and the clean-up of unfinished writes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>

#include "platform/core/files.h"
#include "platform/core/printable.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A file of the given size that takes no room on disk.
void MakeSparseFile(const fs::path& path, off_t size) {
  // The helper returns void because gtest's ASSERT macros may only be used in functions that do.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // ftruncate sets the length without writing any data, so the file reports its full size at once
  // and the added range reads as zeros.
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

TEST(BoundedFileReadTest, OnlyARegularFileWithinTheLimitIsRead) {
  testing::TempDir dir;
  const fs::path small = dir.path() / "small";
  const fs::path exact = dir.path() / "exact";
  const fs::path large = dir.path() / "large";
  const fs::path fifo = dir.path() / "fifo";
  const fs::path zero = dir.path() / "zero";
  const fs::path sparse = dir.path() / "sparse";
  const fs::path dangling = dir.path() / "dangling";
  // WriteAllTextAtomic hands back an error text, so an empty string means that the write
  // succeeded.
  ASSERT_TRUE(Files::WriteAllTextAtomic(small, "abc").empty());
  // With the limit of 100 bytes used below, 100 and 101 bytes stand on either side of the
  // boundary: the limit itself is still read, one byte more is TooLarge.
  ASSERT_TRUE(Files::WriteAllTextAtomic(exact, std::string(100, 'x')).empty());
  ASSERT_TRUE(Files::WriteAllTextAtomic(large, std::string(101, 'x')).empty());
  // Opening a FIFO for reading normally blocks until a writer opens it, and no writer ever comes
  // here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Reading /dev/zero never reaches an end, so the outcome has to follow from what the link points
  // to and not from the link.
  fs::create_symlink("/dev/zero", zero);
  // 1536 << 20 is 1,610,612,736 bytes, which has to be turned down against a limit of 100.
  MakeSparseFile(sparse, off_t{1536} << 20);
  fs::create_symlink(dir.path() / "nowhere", dangling);

  struct Case {
    fs::path path;
    Files::ReadOutcome outcome;
    std::size_t bytes;
  };
  const std::vector<Case> cases = {
      {small, Files::ReadOutcome::Read, 3},
      {exact, Files::ReadOutcome::Read, 100},
      {large, Files::ReadOutcome::TooLarge, 0},
      {dir.path() / "missing", Files::ReadOutcome::Missing, 0},
      {dangling, Files::ReadOutcome::Missing, 0},
      {dir.path(), Files::ReadOutcome::NotRegular, 0},
      {fifo, Files::ReadOutcome::NotRegular, 0},
      {zero, Files::ReadOutcome::NotRegular, 0},
      {"/dev/null", Files::ReadOutcome::NotRegular, 0},
      {sparse, Files::ReadOutcome::TooLarge, 0},
  };
  // Each path is read in a child of its own, so a read that hangs or dies ends that child and the
  // remaining cases still run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    // A read that waited for a FIFO's writer would be ended by the alarm.
    const testing::ChildEnd end = testing::RunInChild(
        [&] {
          const Files::FileRead read = Files::ReadFile(c.path, 100);
          EXPECT_EQ(read.outcome, c.outcome) << read.error;
          EXPECT_EQ(read.bytes.size(), c.bytes);
          // A message is present exactly when the read is not ok, so Missing, NotRegular and
          // TooLarge have to explain themselves as well as Failed.
          EXPECT_EQ(read.error.empty(), read.ok());
        },
        testing::ChildLimits::Alarm(1));
    EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
    EXPECT_EQ(end.status, 0);
  }
}

TEST(BoundedFileReadTest, AFileThatCannotBeOpenedForPermissionIsAFailedReadNotAMissingFile) {
  testing::TempDir dir;
  const fs::path locked = dir.path() / "locked";
  ASSERT_TRUE(Files::WriteAllTextAtomic(locked, "secret").empty());
  // Mode 0 denies opening to ordinary users, but root passes over permission bits. The read
  // therefore runs in a child with the Unprivileged limits, or it would succeed when the tests run
  // as root.
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  const testing::ChildEnd end = testing::RunInChild(
      [&] {
        const Files::FileRead read = Files::ReadFile(locked, 100);
        EXPECT_EQ(read.outcome, Files::ReadOutcome::Failed);
        EXPECT_NE(read.error.find("Permission denied"), std::string::npos) << read.error;
        // ReadAllText gives only an empty optional for the same failure; the reason is to be had
        // from ReadFile.
        EXPECT_FALSE(Files::ReadAllText(locked).has_value());
      },
      testing::ChildLimits::Unprivileged());
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
}

TEST(BoundedFileReadTest, TemporaryFilesOfWritesThatEndedAreRemovedAndWritesUnderWayKept) {
  testing::TempDir dir;
  // A temporary name is a dot, the target's name, a UUID and ".tmp". `foreign` has the dot and the
  // ending but no UUID, and that alone keeps it from being taken for one.
  const fs::path stale = dir.path() / ".cat7.jpg.0f8fad5b-d9cb-469f-a165-70867728950e.tmp";
  const fs::path killed = dir.path() / ".dog2.jpg.1b4e28ba-2fa1-41d2-883f-0016d3cca427.tmp";
  const fs::path underWay = dir.path() / ".cat7.jpg.7c9e6679-7425-40de-944b-e07fc1f90ae7.tmp";
  const fs::path foreign = dir.path() / ".notes.tmp";
  const fs::path record = dir.path() / "cat7.jpg";
  for (const fs::path& file : {stale, killed, underWay, foreign, record})
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "x").empty());
  // `foreign` is made as old as `stale`, which shows that age does not get a file removed when its
  // name does not match.
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::last_write_time(foreign, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // A write under way holds its file locked; `killed` was left a moment ago
  // by a writer that no longer runs, so nothing holds it.
  const int writer = ::open(underWay.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // A flock lock belongs to the open file description, so another open of the same file conflicts
  // with it even inside this process. LOCK_NB makes the test fail at once instead of waiting.
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);

  EXPECT_TRUE(Files::IsTemporaryWriteFile(stale));
  EXPECT_FALSE(Files::IsTemporaryWriteFile(foreign));
  EXPECT_FALSE(Files::IsTemporaryWriteFile(record));
  // The two are `stale` and `killed`. `killed` is new but unlocked, so a recent time does not keep
  // a file; the lock on `underWay` does.
  EXPECT_EQ(Files::RemoveStaleTemporaryFiles(dir.path()), 2);
  EXPECT_EQ(Files::ListFiles(dir.path()), (std::vector<fs::path>{underWay, foreign, record}))
      << "a write under way is kept; a file that is not ours is not touched";
  ::close(writer);
  // Closing the only descriptor of that open releases the lock, so this pass removes `underWay`
  // and still leaves `foreign` and `record`.
  EXPECT_EQ(Files::RemoveStaleTemporaryFiles(dir.path()), 1) << "once its writer is gone";
}

TEST(BoundedFileReadTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "record";
  ASSERT_TRUE(Files::WriteAllTextAtomic(file, "earlier").empty());
  const testing::ChildEnd end = testing::RunInChild(
      [&] {
        // Writing past the file size limit raises SIGXFSZ, which ends a process by default. Once
        // it is ignored the write fails with EFBIG instead, so this call has to come before the
        // write. Being made in the child, it leaves the test process's own signal handling alone.
        Files::IgnoreFileSizeLimitSignal();
        // 65,536 bytes against a limit of 4,096, so the write breaks off partway.
        const std::string error = Files::WriteAllTextAtomic(file, std::string(64 * 1024, 'x'));
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
      },
      testing::ChildLimits::FileSize(4096));
  EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
  EXPECT_EQ(end.status, 0);
  // The earlier content survives because the new bytes go to a temporary file first and the target
  // is not touched until they are complete.
  EXPECT_EQ(Files::ReadAllText(file), "earlier");
  EXPECT_EQ(Files::ListFiles(dir.path()).size(), 1u) << "the partial temporary file is gone";
}

TEST(BoundedFileReadTest, PrintableEscapesEveryByteATerminalWouldNotShowAsItself) {
  EXPECT_EQ(Printable("tap 1 2"), "tap 1 2");
  // The length is given because a string built from the literal alone would end at the zero byte.
  EXPECT_EQ(Printable(std::string("a\0b", 3)), "a\\x00b");
  // Escaping goes byte by byte: the two bytes of a UTF-8 é come out as \xc3\xa9, and a newline as
  // \x0a, not \n.
  EXPECT_EQ(Printable("\x1b[2J\x7f\xc3\xa9\n"), "\\x1b[2J\\x7f\\xc3\\xa9\\x0a");
}

}  // namespace
}  // namespace velmora
