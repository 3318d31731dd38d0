// The game killed at any moment while it saves: a child process starts the
// app, opens the game scene and saves progress and replays in a loop until
// it is killed with SIGKILL at a random moment; then every progress file
// and every replay reads back, and once the next run has started no
// temporary file of an earlier run is left. Forty kills, a few seconds.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "storage/persistent_data_fixture.h"
#include "storage/replay_file.h"
#include "storage/storage_errors.h"
#include "storage/storage_layout.h"

namespace velmora {
namespace {

constexpr int kKills = 40;
constexpr int kStartTimeoutMs = 20'000;

class CrashConsistencyTest : public PersistentDataTest {
 protected:
  // Runs in the child: the app's start, then saves until the end.
  [[noreturn]] void SaveUntilKilled(int ready, int run) {
    ::alarm(30);  // should the parent go away
    // A process of its own draws names of its own, as a new run of the app does.
    Random::Seed(std::random_device{}());
    PersistentData& storage = Start();
    TextureManager& puzzle = OpenGameScene();
    const int width = puzzle.texture->width(), height = puzzle.texture->height();
    const std::string imported = storage.IMPORTED_PATH + "/0f8fad5b-d9cb-469f-a165-70867728950e.jpg";
    for (int i = 0;; ++i) {
      puzzle.MarkPixelAsFilled({i % width, (i / width) % height});
      if (i % 3 == 0) storage.textureSavePath = storage.SAVED_PATH + "/cat7.jpg";
      if (i % 3 == 1) storage.textureSavePath = imported;
      // Now and then a finished picture of its own, as finish-now makes one.
      if (i % 3 == 2)
        storage.textureSavePath = storage.COMPLETED_PATH + "/run" + std::to_string(run) + "-" + std::to_string(i / 48) + ".jpg";
      storage.SaveActiveTexture();
      // Ready once every kind of file has been saved at least once, so the
      // files read back after the last kill do not depend on how fast a
      // loaded machine runs the child; later saves are cut at random.
      if (i == 2) (void)!::write(ready, "r", 1);
    }
  }

  std::vector<fs::path> TemporaryFiles() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(base_, ec), end; !ec && it != end; it.increment(ec))
      if (Files::IsTemporaryWriteFile(it->path())) found.push_back(it->path());
    return found;
  }

  // Every progress file and every replay reads back; returns how many.
  int ReadEverything() const {
    int read = 0;
    for (const char* folder : StorageLayout::kProgressFolders) {
      for (const fs::path& file : Files::ListFiles(base_ / folder)) {
        EXPECT_FALSE(Files::IsTemporaryWriteFile(file)) << "a save under way is never in " << folder;
        try {
          ReadProgressFile(file);
          ++read;
        } catch (const StorageError& e) {
          ADD_FAILURE() << file << " does not read back: " << e.what();
        }
      }
      for (const fs::path& file : Files::ListFiles(base_ / StorageLayout::kReplaysFolder / folder)) {
        try {
          ReplayFile::Read(file);
          ++read;
        } catch (const StorageError& e) {
          ADD_FAILURE() << file << " does not read back: " << e.what();
        }
      }
    }
    return read;
  }
};

TEST_F(CrashConsistencyTest, KilledAtRandomMomentsWhileSavingEveryFileReadsBackAndNoWriteIsLeftHalfDone) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> saveFor(0, 30'000);  // microseconds of saving before the kill
  int cutShort = 0;
  int read = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const std::vector<fs::path> leftByEarlierRuns = TemporaryFiles();
    cutShort += leftByEarlierRuns.empty() ? 0 : 1;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveUntilKilled(pipeEnds[1], kill);
    }
    ::close(pipeEnds[1]);
    pollfd started{pipeEnds[0], POLLIN, 0};
    const bool ready = ::poll(&started, 1, kStartTimeoutMs) == 1;
    ::close(pipeEnds[0]);
    if (ready) {
      // The run has started: what killed saves left is gone.
      for (const fs::path& file : leftByEarlierRuns)
        EXPECT_FALSE(Files::Exists(file)) << "run " << kill << " started with " << file << " left from before";
      std::this_thread::sleep_for(std::chrono::microseconds(saveFor(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(ready) << "run " << kill << " did not start";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << kill << " ended by itself: " << status;
    read = ReadEverything();
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(read, 6) << "three progress files and their replays at least";
  // The next start removes what the last kill left.
  Start();
  EXPECT_TRUE(TemporaryFiles().empty());
  RecordProperty("savesCutShort", cutShort);
  std::printf("%d kills, %d of them cut a save short; %d files read back after the last\n", kKills, cutShort, read);
}

}  // namespace
}  // namespace velmora
