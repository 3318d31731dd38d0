#include "puzzle/painted_count.h"

#include <gtest/gtest.h>

#include "frame/continue_popup.h"

namespace velmora {
namespace {

// A 2 x 2 picture: one black cell, three paintable ones.
RasterPtr Picture() {
  RasterPtr picture = Raster::Create(2, 2);
  picture->Fill(Color(0.25f, 0.5f, 0.75f, 1.0f));
  picture->SetPixel(1, 1, Color::Black());
  return picture;
}

TEST(PaintedCountTest, CountsOnlyPaintableCellsAndTellsStartedAndFinished) {
  struct Case {
    std::vector<std::vector<bool>> flags;
    int painted;
    bool started;
    bool finished;
    int percent;
  };
  // One of three paintable cells is 33.3 %, reported as 33. A cell without a flag counts as
  // unpainted, so a single true flag gives the same result as the full matrix with one cell set.
  const Case cases[] = {
      {{{false, false}, {false, false}}, 0, false, false, 0},
      {{{true, false}, {false, false}}, 1, true, false, 33},
      {{{true, true}, {true, false}}, 3, true, true, 100},
      {{{true, true}, {true, true}}, 3, true, true, 100},  // the black cell's flag does not count
      {{{true}}, 1, true, false, 33},                      // fewer flags than cells
      {{}, 0, false, false, 0},
  };
  const RasterPtr picture = Picture();
  for (const Case& c : cases) {
    const PaintedCount count = CountPainted(*picture, c.flags);
    EXPECT_EQ(count.paintable, 3);
    EXPECT_EQ(count.painted, c.painted);
    EXPECT_EQ(count.Started(), c.started);
    EXPECT_EQ(count.Finished(), c.finished);
    EXPECT_EQ(count.Percent(), c.percent);
  }
}

TEST(PaintedCountTest, APictureWithoutPaintableCellsIsNeverFinished) {
  RasterPtr picture = Raster::Create(1, 1);
  // White is not paintable either, so nothing is left to count, and zero painted of zero must not
  // pass for finished.
  picture->SetPixel(0, 0, Color::White());
  EXPECT_FALSE(CountPainted(*picture, {{true}}).Finished());
}

// One rule for every screen: 0 only when nothing is painted, 100 only when
// everything is, whole per cents rounded down between.
TEST(PaintedPercentTest, ZeroMeansNothingPaintedAndHundredMeansFinished) {
  struct Case {
    int64_t painted;
    int64_t paintable;
    int percent;
  };
  const Case cases[] = {
      {0, 2304, 0},   {1, 2304, 1},     {10, 2304, 1},  {18, 2304, 1},      {23, 2304, 1},  {24, 2304, 1},
      {47, 2304, 2},  {1152, 2304, 50}, {2303, 2304, 99}, {2304, 2304, 100}, {1, 3, 33},    {2, 3, 66},
      {0, 0, 0},      {5, 0, 0},        {7, 5, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaintedPercent(c.painted, c.paintable), c.percent) << c.painted << " of " << c.paintable;
}

TEST(PaintedPercentTest, TheTopBarTheTileTheQuestionAndTheCardWriteItAlike) {
  EXPECT_EQ(PaintedPercentText(10, 2304), "1 %");
  EXPECT_EQ(PaintedPercentText(0, 2304), "0 %");
  EXPECT_EQ(ContinuePopup::PartNote(PaintedPercentText(10, 2304)), "You have coloured 1 % of it.");
  EXPECT_EQ(ContinuePopup::PartNote(PaintedPercentText(42, 100)), "You have coloured 42 % of it.");
}

}  // namespace
}  // namespace velmora
