// Painting is kept while it goes on: a painted cell reaches its progress
// file within five seconds, everything painted is written at once when the
// app may be stopped, and a game killed mid-painting keeps all but its last
// few seconds.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/game_runner.h"
#include "app_session.h"
#include "gamescene/game_scene_manager.h"
#include "platform/core/files.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// The cottage's bottom row is grass, the colour selected when it opens.
constexpr const char* kOpenCottage = "wait 100\ntap @Tile:sample-cottage\nwait 10\n";

bool Painted(const std::filesystem::path& file, int x, int y) {
  if (!std::filesystem::exists(file)) return false;
  const ImportedTextureData saved = ReadProgressFile(file);
  saved.tex->Release();
  saved.previewTex->Release();
  return saved.completedData.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
}

class AutosaveTest : public AppSessionTest {
 protected:
  void OpenCottage() {
    Run(kOpenCottage);
    ASSERT_EQ(SceneName(), kGameScene);
    file_ = PersistentData::Instance()->SAVED_PATH + "/sample-cottage.jpg";
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  std::string file_;
};

TEST_F(AutosaveTest, APaintedCellIsWrittenWithinFiveSecondsWhilePaintingGoesOn) {
  OpenCottage();
  Run("tap cell:0,0\n");
  Seconds(GameSceneManager::kAutosaveDelay - 0.5);
  EXPECT_FALSE(Painted(file_, 0, 0)) << "not written at every cell";
  Seconds(1.0);
  EXPECT_TRUE(Painted(file_, 0, 0));
  // A cell every second: none waits longer than five seconds for its file.
  for (int x = 1; x <= 8; ++x) {
    Run("tap cell:" + std::to_string(x) + ",0\n");
    Seconds(1.0);
    if (x >= 5) {
      EXPECT_TRUE(Painted(file_, x - 5, 0)) << "the cell painted five seconds ago, " << x - 5;
    }
  }
  EXPECT_EQ(SceneName(), kGameScene);
}

TEST_F(AutosaveTest, WhatIsPaintedIsWrittenAtOnceWhenTheAppMayStop) {
  OpenCottage();
  Run("tap cell:3,0\n");
  EXPECT_FALSE(Painted(file_, 3, 0));
  engine.Suspend();
  EXPECT_TRUE(Painted(file_, 3, 0));
  const auto written = std::filesystem::last_write_time(file_);
  engine.Suspend();
  Seconds(GameSceneManager::kAutosaveDelay + 1.0);
  EXPECT_EQ(std::filesystem::last_write_time(file_), written) << "nothing painted since: nothing written again";
}

// The real game as a process, driven by a script that paints a cell, waits
// five seconds, paints another, waits five seconds, paints a third and
// takes a screenshot a second later; it is stopped once the screenshot is
// there.
class StoppedGameTest : public ::testing::Test {
 protected:
  // Returns how the process ended.
  int RunAndStop(int signal) {
    const std::string script = (dir_.path() / "paint.txt").string();
    marker_ = dir_.path() / "painted.png";
    std::filesystem::remove(marker_);
    std::ofstream(script) << kOpenCottage << "tap cell:0,0\nwait 300\ntap cell:1,0\nwait 300\ntap cell:2,0\nwait 60\n"
                          << "shot " << marker_.string() << "\nwait 100000\n";
    file_ = dir_.path() / "data" / "Saved" / "sample-cottage.jpg";
    const pid_t child = fork();
    if (child == 0) {
      alarm(120);  // a run that hangs ends the child, never the tests
      _exit(RunGameCommandLine({"--headless", "--data-dir", (dir_.path() / "data").string(), "--script", script}));
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    while (!std::filesystem::exists(marker_) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(marker_)) << "the script did not reach its screenshot";
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }
  TempDir dir_;
  std::filesystem::path marker_;
  std::filesystem::path file_;
};

TEST_F(StoppedGameTest, AGameKilledMidPaintingKeepsAllButItsLastSeconds) {
  const int status = RunAndStop(SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(Painted(file_, 0, 0)) << "painted ten seconds before the kill";
  EXPECT_TRUE(Painted(file_, 1, 0)) << "painted five seconds before the kill";
  EXPECT_FALSE(Painted(file_, 2, 0)) << "painted a second before the kill: not yet due";
}

TEST_F(StoppedGameTest, AGameToldToEndWritesEverythingFirst) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove_all(dir_.path() / "data");
    const int status = RunAndStop(signal);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int x = 0; x <= 2; ++x) EXPECT_TRUE(Painted(file_, x, 0)) << x;
  }
}

}  // namespace
}  // namespace velmora::testing
