// What the player hears and feels, read from the sound log and a fake
// vibration motor: the ticks of a drag (at most one a frame), a wrong tap,
// a finished colour, a fill tool and the finished picture's chime; the
// settings' switches silence and still them; --sound-log writes the log of
// a headless run.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "platform/audio/sound_player.h"
#include "platform/core/files.h"
#include "gamescene/feedback.h"
#include "platform/device/vibrator_fake.h"
#include "puzzle/texture_manager.h"
#include "storage/game_settings.h"
#include "storage/persistent_data.h"
#include "support/test_pictures.h"
#include "tests/scenarios/app_session.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

struct Line {
  int64_t frame = 0;
  std::string name;
};

std::vector<Line> ReadLog(const std::filesystem::path& file) {
  std::vector<Line> lines;
  std::ifstream in(file);
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream fields(text);
    Line line;
    fields >> line.frame >> line.name;
    EXPECT_FALSE(fields.fail()) << "not FRAME NAME: " << text;
    std::string rest;
    EXPECT_FALSE(fields >> rest) << "more than FRAME NAME: " << text;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Names(const std::vector<Line>& lines) {
  std::vector<std::string> names;
  for (const Line& l : lines) names.push_back(l.name);
  return names;
}

class SoundLogTest : public AppSessionTest {
 protected:
  void SetUp() override {
    engine.services().Provide<SoundPlayer>(
        std::make_shared<SoundLog>(logDir.path() / "sounds.txt", [this] { return engine.time().frameCount; }));
    engine.services().Provide<Vibrator>(vibrator);
    AppSessionTest::SetUp();
    GameSettings::Forget();
  }
  void OpenPicture() { PlayNewPicture(ThreeCellsOfOneColour(), "sounds"); }
  std::vector<Line> Log() { return ReadLog(logDir.path() / "sounds.txt"); }

  TempDir logDir;
  std::shared_ptr<FakeVibrator> vibrator =
      std::make_shared<FakeVibrator>([this] { return engine.time().frameCount; });
};

TEST_F(SoundLogTest, ADragTicksAtMostOnceAFrameAndPulsesAtMostEvery50Milliseconds) {
  ReachMenu();
  OpenPicture();
  // Colour 2 is left: tap the three cells of colour 1 first, then drag
  // over colour 2's row 4, two cells a frame.
  Run("tap cell:0,0\nwait 2\ntap cell:1,0\nwait 2\ntap cell:2,0\nwait 5\n");
  const std::size_t before = Log().size();
  vibrator->pulses.clear();
  Run("down cell:0,4\nwait 40\nmove cell:2,4\nmove cell:4,4\nmove cell:6,4\nmove cell:7,4\nup cell:7,4\nwait 2\n");
  const std::vector<Line> log = Log();
  std::vector<Line> drag(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
  ASSERT_EQ(drag.size(), 4u) << "one tick for each frame that painted";
  for (std::size_t i = 0; i < drag.size(); ++i) {
    EXPECT_EQ(drag[i].name, "paint");
    if (i > 0) {
      EXPECT_GT(drag[i].frame, drag[i - 1].frame);
    }
  }
  EXPECT_EQ(TextureManager::Instance()->colors[1]->count, 61 - 8);
  // Pulses of a drag: short, and at least 50 ms (3 frames) apart.
  ASSERT_FALSE(vibrator->pulses.empty());
  for (std::size_t i = 0; i < vibrator->pulses.size(); ++i) {
    EXPECT_EQ(vibrator->pulses[i].pattern.size(), 1u);
    if (i > 0) {
      EXPECT_GE(vibrator->pulses[i].frame - vibrator->pulses[i - 1].frame, 3);
    }
  }
}

TEST_F(SoundLogTest, AWrongTapBonksOnce) {
  ReachMenu();
  OpenPicture();
  Run("tap cell:5,5\nwait 5\n");
  EXPECT_EQ(Names(Log()), (std::vector<std::string>{"wrong"}));
}

TEST_F(SoundLogTest, AFinishedColourAFillToolAndTheFinishedPictureEachSound) {
  ReachMenu();
  OpenPicture();
  Run("tap cell:0,0\nwait 2\ntap cell:1,0\nwait 2\ntap cell:2,0\nwait 5\n");
  EXPECT_EQ(Names(Log()), (std::vector<std::string>{"paint", "paint", "paint", "colour-done"}));
  ASSERT_EQ(vibrator->pulses.back().pattern, Feedback::kColourDonePattern);
  // The flood fill paints all of colour 2, which finishes the picture.
  Run("tap @FloodFillButton\nwait 2\ntap cell:4,4\nwait 5\n");
  EXPECT_EQ(Names(Log()), (std::vector<std::string>{"paint", "paint", "paint", "colour-done", "tool", "finish"}));
  EXPECT_EQ(vibrator->pulses.back().pattern, Feedback::kFinishPattern);
}

TEST_F(SoundLogTest, TheSettingsSilenceTheSoundsAndStillTheVibration) {
  GameSettings settings;
  settings.sound = false;
  settings.vibration = false;
  GameSettings::Store(settings);
  ReachMenu();
  OpenPicture();
  Run("tap cell:0,0\nwait 2\ntap cell:5,5\nwait 2\ntap cell:1,0\nwait 2\ntap cell:2,0\nwait 5\n");
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(vibrator->pulses.empty());
  EXPECT_EQ(TextureManager::Instance()->colors[0]->count, 0) << "the taps painted";
}

class SoundLogOptionTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::ClearOverride(); }
  TempDir data;
};

TEST_F(SoundLogOptionTest, AHeadlessRunWritesFrameAndNameLines) {
  // The sample picture's bottom-left cell, tapped: a painted cell or a tap
  // on another colour, one line either way.
  const std::string script = (data.path() / "tap.txt").string();
  std::ofstream(script) << "wait 100\ntap @Tile:sample-cottage\nwait 10\ntap cell:0,0\nwait 5\n";
  const std::filesystem::path log = data.path() / "sounds.txt";
  ASSERT_EQ(RunGameCommandLine({"--headless", "--data-dir", (data.path() / "app").string(), "--sound-log",
                                log.string(), "--script", script}),
            0);
  const std::vector<Line> lines = ReadLog(log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].name == "paint" || lines[0].name == "wrong") << lines[0].name;
  EXPECT_GT(lines[0].frame, 100);
}

}  // namespace
}  // namespace velmora::testing
