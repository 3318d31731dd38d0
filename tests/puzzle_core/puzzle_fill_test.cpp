// Fill progress on the Puzzle value alone: no engine, no scene, no view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"

namespace velmora {
namespace {

const Color kA(0.25f, 0.5f, 0.75f, 1.0f);
const Color kB(0.75f, 0.75f, 0.25f, 1.0f);

// Three columns from the left, each from the bottom up:
//   x=0: A B   x=1: A black   x=2: white clear
// Palette: A (2 cells), B (1 cell).
Puzzle SmallPuzzle() {
  // The counts are written by hand and have to match the grid below: A has cells (0, 0) and (1,
  // 0), B has (0, 1). Fills lower them through shared pointers, so each puzzle gets entries of its
  // own.
  std::vector<ColorDataPtr> palette;
  palette.push_back(std::make_shared<ColorData>(ColorData{kA, 2, 0}));
  palette.push_back(std::make_shared<ColorData>(ColorData{kB, 1, 1}));
  Puzzle puzzle;
  puzzle.Start(std::move(palette),
               NumberGrid{{1, 2}, {1, NumberCode::Black}, {NumberCode::White, NumberCode::Transparent}});
  return puzzle;
}

// The colour an RGBA32 raster gives back after storing `c` in bytes.
Color Stored(const Color& c) {
  // Needed because 0.25 is 63.75 of 255 and not a whole byte, so a colour read from a raster is
  // slightly off the one that was written.
  Raster one(1, 1, PixelFormat::RGBA32);
  one.SetPixel(0, 0, c);
  return one.GetPixel(0, 0);
}

struct Step {
  PixelPosition cell;
  int32_t entry;
  FillOutcome outcome;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

TEST(PuzzleFillTest, EachFillReturnsWhatItDid) {
  // Entries count from 0, while the grid holds entry plus one. In the first case A goes from 2
  // cells to 1 and is just Filled, then to 0 and is ColourFinished. B's single cell ends both its
  // colour and the picture, and the outcome is then PictureFinished, not ColourFinished.
  const std::vector<Case> cases = {
      {"the last cell finishes the picture",
       {{{0, 0}, 0, FillOutcome::Filled}, {{1, 0}, 0, FillOutcome::ColourFinished}, {{0, 1}, 1, FillOutcome::PictureFinished}}},
      {"the one-cell colour first",
       {{{0, 1}, 1, FillOutcome::ColourFinished}, {{1, 0}, 0, FillOutcome::Filled}, {{0, 0}, 0, FillOutcome::PictureFinished}}},
      {"a filled cell is refused the second time",
       {{{0, 0}, 0, FillOutcome::Filled}, {{0, 0}, 0, FillOutcome::Nothing}, {{1, 0}, 0, FillOutcome::ColourFinished}}},
      {"another entry's cell is refused",
       {{{0, 0}, 1, FillOutcome::Nothing}, {{0, 1}, 0, FillOutcome::Nothing}, {{0, 1}, 1, FillOutcome::ColourFinished}}},
      {"cells without a number are refused",
       {{{1, 1}, 0, FillOutcome::Nothing}, {{2, 0}, 0, FillOutcome::Nothing}, {{2, 1}, 1, FillOutcome::Nothing}}},
      {"cells outside and entries outside the palette are refused",
       {{{-1, 0}, 0, FillOutcome::Nothing},
        {{3, 0}, 0, FillOutcome::Nothing},
        {{0, 2}, 1, FillOutcome::Nothing},
        {{0, -1}, 0, FillOutcome::Nothing},
        {{0, 0}, 2, FillOutcome::Nothing},
        {{0, 0}, -1, FillOutcome::Nothing}}},
  };
  for (const Case& c : cases) {
    Puzzle puzzle = SmallPuzzle();
    std::vector<PaintedPixel> expected;
    // The frame also advances after a refused fill, so the records show the gap. In the third case
    // the fills are recorded with frames 10 and 12, and a wrongly kept refusal would appear as 11.
    int64_t frame = 10;
    for (const Step& step : c.steps) {
      EXPECT_EQ(puzzle.Fill(step.cell, step.entry, frame), step.outcome)
          << c.name << ": cell " << step.cell.x << "," << step.cell.y << " with entry " << step.entry;
      if (step.outcome != FillOutcome::Nothing) {
        expected.push_back({step.cell.x, step.cell.y, step.entry, frame});
        EXPECT_TRUE(puzzle.filled.at(step.cell.x, step.cell.y)) << c.name;
      }
      ++frame;
    }
    EXPECT_EQ(puzzle.record.pixels(), expected) << c.name << ": only the fills are recorded, in order";
    int filled = 0;
    for (const auto column : puzzle.filled)
      for (const bool flag : column) filled += flag ? 1 : 0;
    EXPECT_EQ(filled, static_cast<int>(expected.size())) << c.name << ": a refused fill changes no flag";
    // The two counts add up to the numbered cells still unfilled: 3 at the start, one less for
    // each accepted fill and unchanged by a refused one.
    EXPECT_EQ(puzzle.colors[0]->count + puzzle.colors[1]->count, 3 - filled) << c.name;
  }
}

TEST(PuzzleFillTest, AnUnrecordedFillFillsWithoutARecord) {
  Puzzle puzzle = SmallPuzzle();
  // The last argument turns off the record alone; the flag is set and the count falls as usual, so
  // the colour still finishes.
  EXPECT_EQ(puzzle.Fill({0, 1}, 1, 5, false), FillOutcome::ColourFinished);
  EXPECT_TRUE(puzzle.filled[0][1]);
  EXPECT_TRUE(puzzle.record.empty());
}

TEST(PuzzleFillTest, StartLeavesEveryCellUnfilledInGridsOfOneSize) {
  Puzzle puzzle = SmallPuzzle();
  // Gives Start a set flag and a record to drop. The new grid also has another size, so a flag
  // grid kept from before would not compare equal.
  puzzle.Fill({0, 0}, 0, 1);
  puzzle.Start(puzzle.colors, NumberGrid(4, 5, 1));
  EXPECT_EQ(puzzle.filled, FillGrid(4, 5, false));
  EXPECT_TRUE(puzzle.record.empty());
}

TEST(PuzzleFillTest, EntryAtNamesThePaletteEntryOfNumberedCellsOnly) {
  const Puzzle puzzle = SmallPuzzle();
  EXPECT_EQ(puzzle.EntryAt({0, 0}), 0);
  EXPECT_EQ(puzzle.EntryAt({0, 1}), 1);
  // Special cells and cells outside share -1, so the result alone does not tell them apart.
  EXPECT_EQ(puzzle.EntryAt({1, 1}), -1) << "black";
  EXPECT_EQ(puzzle.EntryAt({2, 0}), -1) << "white";
  EXPECT_EQ(puzzle.EntryAt({2, 1}), -1) << "clear";
  EXPECT_EQ(puzzle.EntryAt({3, 0}), -1) << "outside";
}

TEST(PuzzleFillTest, TrueColoursFollowTheCodes) {
  const Puzzle puzzle = SmallPuzzle();
  EXPECT_EQ(puzzle.TrueColor({0, 0}), kA);
  EXPECT_EQ(puzzle.TrueColor({0, 1}), kB);
  EXPECT_EQ(puzzle.TrueColor({1, 1}), Color::Black());
  EXPECT_EQ(puzzle.TrueColor({2, 0}), Color::White());
  EXPECT_EQ(puzzle.TrueColor({2, 1}), Color::Clear());
  EXPECT_EQ(puzzle.TrueColor({-1, 0}), Color::Clear());
}

TEST(PuzzleFillTest, HighlightGreysOnlyTheUnfilledNumberedCells) {
  Puzzle puzzle = SmallPuzzle();
  // This cell belongs to the entry highlighted below, so it shows that being filled outweighs
  // being selected.
  puzzle.Fill({1, 0}, 0, 1);
  Raster grey(3, 2, PixelFormat::RGBA32);
  // Green is no grey, so an overwritten cell stands out, and its channels of 0 and 1 survive
  // storage exactly, which lets the checks compare without Stored.
  const Color untouched(0.0f, 1.0f, 0.0f, 1.0f);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) grey.SetPixel(x, y, untouched);
  puzzle.WriteHighlight(grey, 0);

  EXPECT_EQ(grey.GetPixel(0, 0), Stored(Color(0.5f, 0.5f, 0.5f, 1.0f))) << "the highlighted entry";
  EXPECT_EQ(grey.GetPixel(0, 1), Stored(puzzle.UnpaintedShade(1))) << "another entry at half opacity";
  EXPECT_EQ(grey.GetPixel(1, 0), untouched) << "a filled cell";
  EXPECT_EQ(grey.GetPixel(1, 1), untouched) << "black";
  EXPECT_EQ(grey.GetPixel(2, 1), untouched) << "clear";
}

TEST(PuzzleFillTest, PreviewShowsFilledAndSpecialCellsInTheirColours) {
  Puzzle puzzle = SmallPuzzle();
  puzzle.Fill({0, 1}, 1, 1);
  const RasterPtr preview = puzzle.Preview(3, 2, nullptr);
  // These have to stop the test, as the pixel reads below depend on the size.
  ASSERT_EQ(preview->width(), 3);
  ASSERT_EQ(preview->height(), 2);
  EXPECT_EQ(preview->GetPixel(0, 1), Stored(kB)) << "filled";
  // The null grey layer leaves nothing to show for an unfilled cell, so it comes out clear and its
  // true colour is not given away.
  EXPECT_EQ(preview->GetPixel(0, 0), Color::Clear()) << "unfilled, without a grey layer";
  EXPECT_EQ(preview->GetPixel(1, 1), Color::Black());
  EXPECT_EQ(preview->GetPixel(2, 0), Color::White());
}

}  // namespace
}  // namespace velmora
