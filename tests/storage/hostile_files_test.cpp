// A FIFO, a link to /dev/zero or a huge sparse file in each place the game
// and its commands read: each is refused at once, and nothing waits for a
// writer or reads gigabytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/game_runner.h"
#include "app/scenes/sample_picture.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/settings.h"
#include "puzzle/analyze_command.h"
#include "storage/progress_file.h"
#include "storage/progress_summary_command.h"
#include "storage/storage_errors.h"
#include "storage/unlock_list.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Three kinds of file that would catch a reader which opens or reads before checking: opening a
// FIFO for reading blocks until something opens it for writing, /dev/zero never reaches an end,
// and the sparse file reports a huge size while holding no data.
enum class Hostile { Fifo, DevZeroLink, SparseFile };

const char* NameOf(Hostile kind) {
  switch (kind) {
    case Hostile::Fifo: return "FIFO";
    case Hostile::DevZeroLink: return "link to /dev/zero";
    case Hostile::SparseFile: return "1.5 GB sparse file";
  }
  // Reached only by a value outside the enum, since the switch returns for all three kinds.
  return "";
}

// Puts a file of the given kind at path and creates its folder first, because some places, such as
// Saved/, do not exist in a fresh temporary folder. The path must be free: mkfifo and
// create_symlink both fail on an existing name. A failed ASSERT leaves only this helper, so the
// calling test goes on.
void Make(Hostile kind, const fs::path& path) {
  fs::create_directories(path.parent_path());
  switch (kind) {
    case Hostile::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
    case Hostile::DevZeroLink: fs::create_symlink("/dev/zero", path); break;
    case Hostile::SparseFile: {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      // 1536 << 20 is 1610612736 bytes. ftruncate sets that length without writing anything, so on
      // a file system with sparse files the test needs next to no disk space.
      ASSERT_EQ(::ftruncate(fd, off_t{1536} << 20), 0);
      ::close(fd);
      break;
    }
  }
}

// One place a file is read from: the name goes into the failure trace, and fileName gives the file
// the name that reader expects. The function runs in a child process, so the parent learns its
// outcome from how the child ended.
struct Reader {
  const char* name;
  const char* fileName;
  // Reads the file at path the way the game or command does; fails the test
  // unless it is refused.
  std::function<void(const fs::path& path)> refuses;
};

std::vector<Reader> Readers() {
  return {
      {"progress file", "cat7.jpg",
       [](const fs::path& path) { EXPECT_THROW(ReadProgressFile(path), UnusableFileError); }},
      {"inspect", "cat7.jpg",
       [](const fs::path& path) {
         std::ostringstream out, err;
         const std::vector<std::string> args{path.string()};
         // The inspect command reports through the streams it is handed, so both its status and
         // its message can be checked without capturing the process's own output.
         EXPECT_EQ(RunInspectCommand(args, out, err), 1);
         EXPECT_NE(err.str().find("not a progress file"), std::string::npos) << err.str();
       }},
      {"unlock list", "unlocked.json",
       [](const fs::path& path) {
         // An empty list alone would not tell the cases apart: unreadable is for a list that must
         // stay in place, as with missing permissions, and a file of a wrong kind does not count
         // as that.
         const UnlockList::Loaded loaded = UnlockList::Load(path);
         EXPECT_TRUE(loaded.ids.empty());
         EXPECT_FALSE(loaded.unreadable) << "as good as damaged: kept aside, not left in the way";
       }},
      {"settings", "settings.json",
       [](const fs::path& path) {
         // Settings are looked up in the data folder rather than by path, so the folder is pointed
         // at the file's parent. Getting back 7, the default passed in, shows that nothing was
         // taken from the file.
         DataFolder::Override(path.parent_path());
         EXPECT_EQ(Settings::GetInt("MagicFill", 7), 7);
         DataFolder::ClearOverride();
       }},
      {"picture", "photo.jpg",
       [](const fs::path& path) {
         std::string error;
         EXPECT_EQ(ImageCodec::DecodeFile(path, 256, &error), nullptr);
         EXPECT_FALSE(error.empty());
       }},
      {"analyze", "photo.png",
       [](const fs::path& path) {
         std::ostringstream out, err;
         const std::vector<std::string> args{path.string()};
         // Status 1 must come with an empty out stream, so a caller that pipes the result never
         // receives half an analysis.
         EXPECT_EQ(RunAnalyzeCommand(args, out, err), 1);
         EXPECT_EQ(out.str(), "");
       }},
      {"script", "run.txt",
       [](const fs::path& path) {
         // The game's command line answers an unusable script with 2, unlike the two commands
         // above, which return 1.
         EXPECT_EQ(RunGameCommandLine({"--headless", "--script", path.string()}), 2);
       }},
  };
}

// Three kinds times seven readers give 21 child processes. Each pair gets a new folder, because
// Make needs a free path and a reader may move the file it refused.
TEST(HostileFilesTest, EveryReaderRefusesFifosDeviceLinksAndHugeSparseFilesAtOnce) {
  for (const Hostile kind : {Hostile::Fifo, Hostile::DevZeroLink, Hostile::SparseFile}) {
    for (const Reader& reader : Readers()) {
      SCOPED_TRACE(std::string(reader.name) + " as a " + NameOf(kind));
      testing::TempDir dir;
      const fs::path path = dir.path() / reader.fileName;
      Make(kind, path);
      // A reader that waited for a writer or read on would be ended by the alarm.
      const testing::ChildEnd end = testing::RunInChild([&] { reader.refuses(path); }, testing::ChildLimits::Alarm(1));
      // When exited is false, status holds the number of the signal that ended the child, which
      // for a blocked reader is the alarm's.
      EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
      EXPECT_EQ(end.status, 0);
    }
  }
}

// Runs the whole app against three such files at once, where the test above calls the readers
// singly. The alarm is 60 instead of 1 because the child plays a full session.
TEST(HostileFilesTest, TheGameStartsListsAndOpensAPictureWithHostileFilesInItsDataFolder) {
  for (const Hostile kind : {Hostile::Fifo, Hostile::DevZeroLink, Hostile::SparseFile}) {
    SCOPED_TRACE(NameOf(kind));
    testing::TempDir dir;
    // Read at start-up, by the menu's picture tile, and when a picture opens.
    Make(kind, dir.path() / "unlocked.json");
    Make(kind, dir.path() / "Saved" / (std::string(kSamplePictureId) + ".jpg"));
    Make(kind, dir.path() / "settings.json");
    const fs::path script = dir.path() / "run.txt";
    ASSERT_TRUE(Files::WriteAllTextAtomic(script, "wait 150\nscene SampleScene\nwait 5\n").empty());
    const testing::ChildEnd end = testing::RunInChild(
        [&] {
          EXPECT_EQ(RunGameCommandLine({"--data-dir", dir.path().string(), "--headless", "--script", script.string()}),
                    0);
        },
        testing::ChildLimits::Alarm(60));
    EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
    EXPECT_EQ(end.status, 0);
    // symlink_status looks at the directory entry itself and does not follow it, so a link left
    // behind would be found whatever it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "unlocked.json"))) << "moved out of the way";
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "Saved" / (std::string(kSamplePictureId) + ".jpg"))));
  }
}

// These calls run in the test process itself with no alarm, so the refusal has to come from
// checking the file type; reading /dev/zero to its end would never finish.
TEST(HostileFilesTest, AScriptThatIsAFolderOrADeviceIsRefusedWithStatusTwo) {
  testing::TempDir dir;
  for (const fs::path& script : {dir.path(), fs::path("/dev/zero")}) {
    SCOPED_TRACE(script.string());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGameCommandLine({"--headless", "--script", script.string()}), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read the script"), std::string::npos) << err;
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
  }
}

TEST(HostileFilesTest, ABinaryScriptIsRefusedWithoutEchoingItsBytes) {
  testing::TempDir dir;
  const fs::path script = dir.path() / "binary.txt";
  // The length 7 covers the bytes up to \xfe. The zero byte is added as a separate one-character
  // string, since building from a plain literal would stop at it.
  const std::string bytes = std::string("\x1b[2J\x07\xff\xfe", 7) + std::string(1, '\0') + " 1 2\n";
  ASSERT_TRUE(Files::WriteAllTextAtomic(script, bytes).empty());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunGameCommandLine({"--headless", "--script", script.string()}), 2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(":1:"), std::string::npos) << err;
  // Raw control bytes in an error message could act on the terminal that shows it. The escape byte
  // must appear as the four characters \x1b instead, which the last check looks for.
  for (const char raw : {'\x1b', '\x07', '\xff', '\xfe', '\0'})
    EXPECT_EQ(err.find(raw), std::string::npos) << "byte " << static_cast<int>(static_cast<unsigned char>(raw));
  EXPECT_NE(err.find("\\x1b"), std::string::npos) << err;
}

}  // namespace
}  // namespace velmora
