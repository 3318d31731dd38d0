// The painting is recorded as the player paints it, kept beside the
// progress file and taken up again when the picture is continued.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "tests/scenarios/painting_replay_fixture.h"

namespace velmora::testing {
namespace {

TEST_F(PaintingReplayTest, TheReplayHoldsTapsAHeldDragAndAFloodFillInPaintingOrder) {
  OpenPicture();
  ASSERT_EQ(TextureManager::Instance()->activeColorIndex, 0) << "B is selected";
  std::string script;
  script += "tap " + Cell(2, 3) + "\nwait 2\ntap " + Cell(3, 2) + "\nwait 2\n";
  // Held still past half a second, then dragged along the bottom row; the
  // A pixel on the way is not B's and stays unpainted.
  script += "down " + Cell(0, 0) + "\nwait 35\n";
  for (int x = 1; x < kW; ++x) script += "move " + Cell(x, 0) + "\n";
  script += "up " + Cell(kW - 1, 0) + "\nwait 2\n";
  ASSERT_EQ(Run(script), 0);
  Tap("FloodFillButton");
  ASSERT_EQ(Run("wait 2\ntap " + Cell(1, 2) + "\nwait 2\ntap " + Cell(3, 3) + "\nwait 2\n"), 0);
  LeavePicture();

  const ReplayFile::Contents saved = ReplayFile::Read(ReplayPath());
  EXPECT_EQ(saved.width, kW);
  EXPECT_EQ(saved.height, kH);
  const std::vector<PaintedPixel>& pixels = saved.record.pixels();
  const std::vector<PixelPosition> order = Positions(saved.record);
  ASSERT_EQ(order.size(), 9u) << "every B pixel once";
  const std::vector<PixelPosition> tapsAndDrag = {{2, 3}, {3, 2}, {0, 0}, {1, 0}, {3, 0}, {4, 0}};
  EXPECT_EQ(std::vector<PixelPosition>(order.begin(), order.begin() + 6), tapsAndDrag);
  // The flood fill starts where it was tapped and takes the rest of that
  // region in the same frame; the last tap comes after it.
  EXPECT_EQ(order[6], (PixelPosition{1, 2}));
  EXPECT_EQ(order[7], (PixelPosition{2, 2}));
  EXPECT_EQ(pixels[6].frame, pixels[7].frame);
  EXPECT_EQ(order[8], (PixelPosition{3, 3}));
  for (const PaintedPixel& p : pixels) EXPECT_EQ(p.colorIndex, 0) << "B is palette entry 0";
  // Taps and fill come in frames of their own, later ones later.
  EXPECT_LT(pixels[0].frame, pixels[1].frame);
  EXPECT_LT(pixels[1].frame, pixels[2].frame);
  for (std::size_t i = 1; i < pixels.size(); ++i) EXPECT_LE(pixels[i - 1].frame, pixels[i].frame) << i;
  EXPECT_LT(pixels[5].frame, pixels[6].frame);
  EXPECT_LT(pixels[7].frame, pixels[8].frame);

  // The progress file beside it is a progress file as before: the flags of
  // exactly the recorded pixels.
  const FillMatrix flags = SavedFlags();
  std::set<std::pair<int, int>> recorded;
  for (const PixelPosition& p : order) recorded.insert({p.x, p.y});
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y) EXPECT_EQ(flags[x][y], recorded.contains({x, y})) << x << "," << y;
}

TEST_F(PaintingReplayTest, AContinuedPictureAddsToItsSavedReplayWithLaterFrames) {
  OpenPicture();
  ASSERT_EQ(Run("tap " + Cell(0, 0) + "\nwait 2\ntap " + Cell(1, 0) + "\nwait 2\n"), 0);
  LeavePicture();
  const PaintingRecord first = ReplayFile::Read(ReplayPath()).record;
  ASSERT_EQ(first.size(), 2u);

  OpenPicture(SavedFlags());
  ASSERT_EQ(Run("tap " + Cell(3, 0) + "\nwait 2\n"), 0);
  const PaintingRecord record = TextureManager::Instance()->paintingRecord;
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record.pixels()[0], first.pixels()[0]);
  EXPECT_EQ(record.pixels()[1], first.pixels()[1]);
  EXPECT_EQ(Positions(record)[2], (PixelPosition{3, 0}));
  EXPECT_GT(record.pixels()[2].frame, first.pixels()[1].frame);
  LeavePicture();
  EXPECT_EQ(ReplayFile::Read(ReplayPath()).record.pixels(), record.pixels());
}

// How a continued picture's record starts when its replay is missing or
// cannot be used: the painted pixels in the order the restore reads them
// (columns from the left, each from the bottom), then what is painted now.
struct UnusableReplay {
  const char* name;
  void (*spoil)(const std::string& replayPath);
  const char* logged;  // a warning naming the damage, or "" for none
};

class UnusableReplayTest : public PaintingReplayTest, public ::testing::WithParamInterface<UnusableReplay> {};

TEST_P(UnusableReplayTest, RecordingStartsAgainFromThePaintedPixelsInReadingOrder) {
  OpenPicture();
  ASSERT_EQ(Run("tap " + Cell(3, 3) + "\nwait 2\ntap " + Cell(0, 0) + "\nwait 2\ntap " + Cell(1, 2) +
                "\nwait 2\n"),
            0);
  LeavePicture();
  GetParam().spoil(ReplayPath());
  const std::optional<std::vector<uint8_t>> spoiled = Files::ReadAllBytes(ReplayPath());

  LogCapture log;
  OpenPicture(SavedFlags());
  EXPECT_EQ(log.Contains(LogLevel::Warning, "cannot be used"), std::string(GetParam().logged) != "");
  const std::vector<std::filesystem::path> setAside =
      Files::ListFiles(PersistentData::Instance()->DAMAGED_PATH + "/Saved");
  if (std::string(GetParam().logged) != "") {
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().logged));
    ASSERT_EQ(setAside.size(), 1u) << "the unusable replay is kept aside";
    EXPECT_TRUE(setAside[0].filename().string().starts_with("two-colours.jpg.replay.damaged-")) << setAside[0];
    EXPECT_EQ(Files::ReadAllBytes(setAside[0]), spoiled);
  } else {
    EXPECT_TRUE(setAside.empty());
  }
  ASSERT_EQ(Run("tap " + Cell(4, 0) + "\nwait 2\n"), 0);
  EXPECT_EQ(Positions(TextureManager::Instance()->paintingRecord),
            (std::vector<PixelPosition>{{0, 0}, {1, 2}, {3, 3}, {4, 0}}));
  EXPECT_EQ(SceneName(), kGameScene) << "nothing blocks the picture";

  LeavePicture();
  EXPECT_EQ(ReplayFile::Read(ReplayPath()).record.size(), 4u) << "the next save writes a whole replay again";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UnusableReplayTest,
    ::testing::Values(
        UnusableReplay{"Missing", [](const std::string& path) { ASSERT_TRUE(Files::Delete(path)); }, ""},
        UnusableReplay{"Truncated",
                       [](const std::string& path) {
                         std::vector<uint8_t> bytes = Files::ReadAllBytes(path).value();
                         bytes.resize(bytes.size() - 3);
                         ASSERT_TRUE(Files::WriteAllBytesAtomic(path, bytes).empty());
                       },
                       "checksum"},
        UnusableReplay{"WrongVersion",
                       [](const std::string& path) {
                         std::vector<uint8_t> bytes = Files::ReadAllBytes(path).value();
                         bytes[4] = 9;
                         ASSERT_TRUE(Files::WriteAllBytesAtomic(path, bytes).empty());
                       },
                       "version 9"},
        UnusableReplay{"Foreign",
                       [](const std::string& path) {
                         ASSERT_TRUE(Files::WriteAllTextAtomic(path, "{\"not\": \"a replay\"}").empty());
                       },
                       "not a replay file"},
        UnusableReplay{"OfAnotherPainting",
                       [](const std::string& path) {
                         // Well formed, but it names an A pixel the flags do not hold.
                         ReplayFile::Write(path, PaintingRecord({{0, 1, 1, 0}}), 5, 4);
                       },
                       "pixel 0,1 is not painted"},
        UnusableReplay{"WithFramesThatWouldWrap",
                       [](const std::string& path) {
                         // The painted pixels, the last one at the largest stamp.
                         ReplayFile::Write(path, PaintingRecord({{3, 3, 0, 0}, {0, 0, 0, 5}, {1, 2, 0, INT64_MAX}}), 5, 4);
                       },
                       "entry 2: its frame step"},
        UnusableReplay{"WithAPaletteEntryOfTheLargestInt",
                       [](const std::string& path) {
                         ReplayFile::Write(path, PaintingRecord({{3, 3, INT32_MAX, 0}, {0, 0, 0, 5}, {1, 2, 0, 9}}), 5, 4);
                       },
                       "palette entry 2147483647"},
        UnusableReplay{"OfAnotherSize",
                       [](const std::string& path) { ReplayFile::Write(path, PaintingRecord(), 8, 8); },
                       "8x8 picture"}),
    [](const ::testing::TestParamInfo<UnusableReplay>& info) { return std::string(info.param.name); });

TEST_F(PaintingReplayTest, RestartingAPictureStartsAFreshReplay) {
  OpenPicture();
  ASSERT_EQ(Run("tap " + Cell(0, 0) + "\nwait 2\n"), 0);
  LeavePicture();
  OpenPicture();  // not continued
  ASSERT_EQ(Run("tap " + Cell(4, 0) + "\nwait 2\n"), 0);
  LeavePicture();
  EXPECT_EQ(Positions(ReplayFile::Read(ReplayPath()).record), (std::vector<PixelPosition>{{4, 0}}));
}

}  // namespace
}  // namespace velmora::testing
