/*
 * Drives the puzzle model through its life in a booted scene: building codes, palette and layers
 * from a small picture, answering colour queries, marking pixels, highlighting a colour, and
 * restoring saved flags. Most checks compare three pieces of shared state that have to move
 * together: the fill matrix, the remaining count of each palette entry and the list of colour
 * buttons. Boot has to come first, because it starts the model, and CreateButtons must follow
 * before a test relies on buttons or on the first colour being selected. Completion is observed
 * through the game manager's flag and the number of times the finish panel was shown.
 */
#include "puzzle/texture_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "puzzle/color_reduction.h"
#include "puzzle/picture_analysis.h"
#include "puzzle_scene.h"

namespace velmora {
namespace {

using testing::kA;
using testing::kB;
using testing::kC;
using testing::MakeSmallPicture;
using testing::Stored;

// These tables repeat the layout of MakeSmallPicture as {x, y} with y from the bottom. Their
// lengths 4, 3 and 2 are the starting counts of the palette, and the nine pixels together are the
// paintable ones; the other three are special.
constexpr PixelPosition kAPixels[] = {{0, 0}, {0, 1}, {1, 2}, {3, 0}};
constexpr PixelPosition kBPixels[] = {{1, 0}, {2, 1}, {3, 2}};
constexpr PixelPosition kCPixels[] = {{2, 0}, {3, 1}};
constexpr PixelPosition kBlackPixel{0, 2}, kWhitePixel{1, 1}, kClearPixel{2, 2};

// An alpha of 0.5 lies between the bytes 127 and 128, so a pixel read from a raster must be
// compared with this colour after it has passed through Stored, which applies the same rounding.
Color HalfGreyOf(const Color& c) {
  const float m = ColorReduction::GreyLevel(c);
  return {m, m, m, 0.5f};
}

// The counts are pixels still to fill, in palette order; they start at {4, 3, 2} and go down as
// pixels are marked.
std::vector<int32_t> Counts(const TextureManager& model) {
  std::vector<int32_t> counts;
  for (const auto& entry : model.colors) counts.push_back(entry->count);
  return counts;
}

// Every flag is counted, including those of black, white and clear pixels, so a flag set by
// mistake on a special pixel would show up in the total.
int FilledCount(const TextureManager& model) {
  int n = 0;
  for (const auto& column : model.fillMatrix)
    n += static_cast<int>(std::count(column.begin(), column.end(), true));
  return n;
}

using TextureManagerStartTest = testing::PuzzleScene;

TEST_F(TextureManagerStartTest, BuildsTheModelAndBothLayers) {
  Boot(MakeSmallPicture());
  ASSERT_EQ(TextureManager::Instance(), model);
  // The matrix is indexed by column, then by y. A paintable pixel holds its palette index plus
  // one, while black is -1, white -2 and clear -3: column 1 is B, white, A and so reads {2, -2,
  // 1}.
  EXPECT_EQ(model->numberMatrix, (NumberMatrix{{1, 1, -1}, {2, -2, 1}, {3, 2, -3}, {1, 3, 2}}));
  ASSERT_EQ(model->colors.size(), 3u);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{4, 3, 2}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(model->colors[i]->index, i);
  EXPECT_EQ(model->fillMatrix, FillMatrix(4, std::vector<bool>(3, false)));
  EXPECT_EQ(model->activeMode, Mode::None);

  for (const RasterPtr& layer : {model->grayscaleTexture, model->coloredTexture}) {
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->width(), 4);
    EXPECT_EQ(layer->height(), 3);
    EXPECT_EQ(layer->format(), PixelFormat::ARGB32);
    EXPECT_EQ(layer->filterMode(), FilterMode::Point);
    EXPECT_EQ(layer->applyCount(), 1);
  }
  EXPECT_EQ(model->blackAndWhiteTexImage->texture(), model->texture);
  EXPECT_EQ(model->grayscaleImage->texture(), model->grayscaleTexture);
  EXPECT_EQ(model->coloredImage->texture(), model->coloredTexture);
  // All bytes being zero means the coloured layer starts fully transparent, since nothing has been
  // filled.
  const auto colored = model->coloredTexture->RawBytes();
  EXPECT_TRUE(std::all_of(colored.begin(), colored.end(), [](uint8_t b) { return b == 0; }));
  // Right after analysis the grey layer shows the reduced colours.
  EXPECT_EQ(model->grayscaleTexture->GetPixel(0, 0), Stored(kA));
  EXPECT_EQ(model->grayscaleTexture->GetPixel(2, 0), Stored(kC));
  EXPECT_EQ(model->grayscaleTexture->GetPixel(kBlackPixel.x, kBlackPixel.y), Color::Black());
  EXPECT_EQ(model->grayscaleTexture->GetPixel(kWhitePixel.x, kWhitePixel.y), Color::White());
  EXPECT_EQ(model->grayscaleTexture->GetPixel(kClearPixel.x, kClearPixel.y), Color::Clear());
}

TEST_F(TextureManagerStartTest, WithoutAPictureTheModelIsEmpty) {
  // The capture has to exist before Boot, because the error is logged while the scene starts.
  LogCapture log;
  Boot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no picture"));
  EXPECT_TRUE(model->numberMatrix.empty());
  EXPECT_TRUE(model->colors.empty());
  EXPECT_EQ(model->GetTrueColorAtPixel({0, 0}), Color::Clear());
  // There is no matrix to index here, so the call has to return without touching one; the preview
  // is then an empty raster, not a null pointer.
  model->MarkPixelAsFilled({0, 0});
  EXPECT_EQ(model->ConstructPreviewTexture()->width(), 0);
}

TEST_F(TextureManagerStartTest, OnePixelPictureHasOneColumnWithOneEntry) {
  RasterPtr one = Raster::Create(1, 1);
  one->SetPixel(0, 0, kB);
  Boot(one);
  EXPECT_EQ(model->numberMatrix, (NumberMatrix{{1}}));
  EXPECT_EQ(model->fillMatrix, (FillMatrix{{false}}));
}

TEST_F(TextureManagerStartTest, ReduceOperationsUseTheScenesFactor) {
  Boot(MakeSmallPicture());
  model->colorReduceFactor = 4.0f;
  EXPECT_EQ(model->ReduceValue(ByteToChannel(48)), 0.25f);  // 0.75 steps -> 1 of 4
  EXPECT_EQ(model->ReduceColor(Color(ByteToChannel(48), 1.0f, 0.0f, 0.2f)),
            Color(0.25f, 1.0f, 0.0f, 1.0f));
}

// --- colour queries ---

using ColorQueryTest = testing::PuzzleScene;

TEST_F(ColorQueryTest, TrueColourIsThePaletteColourOrTheSpecialColour) {
  Boot(MakeSmallPicture());
  for (PixelPosition p : kAPixels) EXPECT_EQ(model->GetTrueColorAtPixel(p), kA);
  for (PixelPosition p : kCPixels) EXPECT_EQ(model->GetTrueColorAtPixel(p), kC);
  EXPECT_EQ(model->GetTrueColorAtPixel(kBlackPixel), Color::Black());
  EXPECT_EQ(model->GetTrueColorAtPixel(kWhitePixel), Color::White());
  EXPECT_EQ(model->GetTrueColorAtPixel(kClearPixel), Color::Clear());
  // The positions 4 and 0, and 0 and 3, are the first ones past the right and top edges of the 4 x
  // 3 picture.
  for (PixelPosition outside : {PixelPosition{-1, 0}, PixelPosition{4, 0}, PixelPosition{0, 3}})
    EXPECT_EQ(model->GetTrueColorAtPixel(outside), Color::Clear());
}

TEST_F(ColorQueryTest, GetColorShowsUnselectedUnfilledPixelsAsFaintGrey) {
  Boot(MakeSmallPicture());
  // The index is set directly, without a highlight pass, so the answers below have to come from
  // the index and the fill state at the time of the call.
  model->activeColorIndex = 1;  // B
  const float m = ColorReduction::GreyLevel(kA);
  EXPECT_EQ(model->GetColor(0, 0), Color(m, m, m, 0.1f)) << "unselected, unfilled";
  EXPECT_EQ(model->GetColor(1, 0), kB) << "selected";
  model->MarkPixelAsFilled({0, 0});
  EXPECT_EQ(model->GetColor(0, 0), kA) << "filled";
  // Pixel (0, 1) was never filled; it turns from faint grey to its full colour only because A is
  // now selected.
  model->activeColorIndex = 0;
  EXPECT_EQ(model->GetColor(0, 1), kA) << "once its colour is selected";
  EXPECT_EQ(model->GetColor(kBlackPixel.x, kBlackPixel.y), Color::Black());
  EXPECT_EQ(model->GetColor(kWhitePixel.x, kWhitePixel.y), Color::White());
  EXPECT_EQ(model->GetColor(kClearPixel.x, kClearPixel.y), Color::Clear());
  EXPECT_EQ(model->GetColor(9, 9), Color::Clear());
}

TEST_F(ColorQueryTest, QueriesDoNotDependOnTheLayers) {
  Boot(MakeSmallPicture());
  model->activeColorIndex = 2;
  std::vector<Color> before;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) {
      before.push_back(model->GetColor(x, y));
      before.push_back(model->GetTrueColorAtPixel({x, y}));
    }
  // Both layers are overwritten with colours found nowhere in the picture, so a query that read a
  // layer would now give a different answer. The second pass walks the pixels in the same order as
  // the first, which keeps the index into the saved answers in step.
  model->grayscaleTexture->Fill(Color(0.1f, 0.9f, 0.3f, 0.7f));
  model->coloredTexture->Fill(Color(0.9f, 0.1f, 0.6f, 0.2f));
  std::size_t i = 0;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(model->GetColor(x, y), before[i++]);
      EXPECT_EQ(model->GetTrueColorAtPixel({x, y}), before[i++]);
    }
}

// --- marking pixels ---

using MarkingTest = testing::PuzzleScene;

TEST_F(MarkingTest, MarkColorAsFilledAcceptsOnlyUnfilledPixelsOfTheSelectedColour) {
  Boot(MakeSmallPicture());
  CreateButtons();
  ASSERT_EQ(model->activeColorIndex, 0);
  // With A selected, the list covers the wrong colour, each kind of special pixel, and positions
  // outside the picture on either axis.
  for (PixelPosition refused : {kBPixels[0], kCPixels[0], kBlackPixel, kWhitePixel, kClearPixel,
                                PixelPosition{-1, 0}, PixelPosition{0, 5}})
    model->MarkColorAsFilled(refused);
  EXPECT_EQ(FilledCount(*model), 0);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{4, 3, 2}));

  model->MarkColorAsFilled(kAPixels[1]);
  // The repeated call must not count down again: A goes from 4 to 3, not to 2.
  model->MarkColorAsFilled(kAPixels[1]);  // already filled
  EXPECT_TRUE(model->fillMatrix[0][1]);
  EXPECT_EQ(FilledCount(*model), 1);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{3, 3, 2}));
}

TEST_F(MarkingTest, MarkPixelAsFilledCountsDownThePixelsOwnColour) {
  Boot(MakeSmallPicture());
  CreateButtons();
  // Unlike MarkColorAsFilled, this call does not depend on the selection: a C pixel is accepted
  // while A is active. C drops from 2 to 1 and is not finished, so the selection stays where it
  // was.
  model->MarkPixelAsFilled(kCPixels[0]);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{4, 3, 1}));
  EXPECT_EQ(model->activeColorIndex, 0);
  for (PixelPosition refused :
       {kCPixels[0], kBlackPixel, kWhitePixel, kClearPixel, PixelPosition{4, 0}})
    model->MarkPixelAsFilled(refused);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{4, 3, 1}));
  EXPECT_EQ(FilledCount(*model), 1);
}

TEST_F(MarkingTest, FinishingAnUnselectedColourSelectsTheFirstRemaining) {
  Boot(MakeSmallPicture());
  CreateButtons();
  model->activeColorIndex = 2;  // as if C's button had been clicked
  // The third B pixel brings that count to zero, which removes B's button. The selection then
  // leaves C, although C still has pixels to fill, and goes to the first remaining entry.
  for (PixelPosition p : kBPixels) model->MarkPixelAsFilled(p);
  EXPECT_EQ(model->colorButtons.size(), 2u);
  EXPECT_EQ(model->activeColorIndex, 0) << "A comes first in palette order";
  // The selection ran its highlight pass: A's pixels are opaque middle grey.
  EXPECT_EQ(model->grayscaleTexture->GetPixel(0, 0),
            Color(ByteToChannel(128), ByteToChannel(128), ByteToChannel(128), 1.0f));
  EXPECT_FALSE(game->isGameFinished);
}

TEST_F(MarkingTest, FinishingAColourRemovesItsButtonAndSelectsTheFirstLeft) {
  Boot(MakeSmallPicture());
  CreateButtons();
  // A stays selected until its fourth pixel is marked, so every call in the loop is accepted; only
  // the last one moves the selection on.
  for (PixelPosition p : kAPixels) model->MarkColorAsFilled(p);
  ASSERT_EQ(model->colorButtons.size(), 2u);
  EXPECT_EQ(model->colorButtons[0], buttons[1]);
  EXPECT_EQ(model->colorButtons[1], buttons[2]);
  EXPECT_EQ(model->activeColorIndex, 1) << "the next entry after the finished one";
  // The button leaves the model's list at once, but the fixture's own reference to it is checked
  // only after a frame has been stepped.
  engine.Step(kFrame);
  EXPECT_EQ(buttons[0], nullptr) << "the finished colour's button is destroyed";
  EXPECT_NE(buttons[1], nullptr);

  // C is selected by hand and then finished. The selection goes back to index 1, so the search
  // covers earlier palette entries too and does not just move forward.
  model->activeColorIndex = 2;
  for (PixelPosition p : kCPixels) model->MarkColorAsFilled(p);
  EXPECT_EQ(model->activeColorIndex, 1) << "B is the only one left";
  EXPECT_FALSE(game->isGameFinished);
  EXPECT_EQ(finishOpenings(), 0);
}

TEST_F(MarkingTest, FillingTheLastPixelFinishesThePictureExactlyOnce) {
  Boot(MakeSmallPicture());
  CreateButtons();
  const PixelPosition all[] = {kAPixels[0], kAPixels[1], kAPixels[2], kAPixels[3], kBPixels[0],
                               kBPixels[1], kBPixels[2], kCPixels[0], kCPixels[1]};
  // The flag is checked before each of the nine marks, so finishing even one pixel early would
  // fail the test.
  for (PixelPosition p : all) {
    EXPECT_FALSE(game->isGameFinished);
    model->MarkPixelAsFilled(p);
  }
  EXPECT_TRUE(game->isGameFinished);
  EXPECT_TRUE(model->colorButtons.empty());
  EXPECT_EQ(finishOpenings(), 1);
  EXPECT_TRUE(finishPanel->activeSelf());

  // Nothing fills twice: more marking never reopens the hidden panel.
  finishPanel->SetActive(false);
  // The ranges reach one cell beyond the picture on every side, so positions outside it are tried
  // along with the filled and special ones.
  for (int x = -1; x <= 4; ++x)
    for (int y = -1; y <= 3; ++y) {
      model->MarkPixelAsFilled({x, y});
      model->MarkColorAsFilled({x, y});
    }
  EXPECT_EQ(finishOpenings(), 1);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{0, 0, 0}));
  engine.Step(kFrame);
  for (const auto& button : buttons) EXPECT_EQ(button, nullptr);
}

TEST_F(MarkingTest, CompletionWithoutTheOtherSingletonsOnlyUpdatesTheModel) {
  // The scene has no game manager, draw controller or scene manager, so finishing the last colour
  // must cope with their absence. The game pointer stays null here and must not be used by this
  // test.
  Boot(MakeSmallPicture(), /*withCompletionTargets=*/false);
  CreateButtons();
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) model->MarkPixelAsFilled({x, y});
  // The buttons are still removed and all 4 + 3 + 2 paintable pixels are recorded.
  EXPECT_TRUE(model->colorButtons.empty());
  EXPECT_EQ(FilledCount(*model), 9);
}

TEST_F(MarkingTest, EmptyPaletteIsNeverFinished) {
  RasterPtr picture = Raster::Create(2, 1);
  picture->SetPixel(0, 0, Color::Black());
  picture->SetPixel(1, 0, Color::White());
  Boot(picture);
  CreateButtons();
  // With no palette entries, "every colour is done" holds from the start, so completion must not
  // be concluded from that alone, even after marking calls on the special pixels.
  EXPECT_TRUE(model->colors.empty());
  EXPECT_TRUE(model->colorButtons.empty());
  model->MarkPixelAsFilled({0, 0});
  model->MarkColorAsFilled({1, 0});
  EXPECT_FALSE(game->isGameFinished);
  EXPECT_EQ(finishOpenings(), 0);
}

// --- highlight and preview ---

using HighlightTest = testing::PuzzleScene;

TEST_F(HighlightTest, MarksTheSelectedColourAndDimsTheOthers) {
  Boot(MakeSmallPicture());
  // One B pixel is filled before the highlight, to show that the pass skips it even though its
  // colour is the one selected. The layer's pixel and apply count are read after this call, so
  // only the effect of HighlightColor is measured.
  model->MarkPixelAsFilled(kBPixels[0]);
  const Color filledBefore = model->grayscaleTexture->GetPixel(kBPixels[0].x, kBPixels[0].y);
  const int applies = model->grayscaleTexture->applyCount();
  model->HighlightColor(1);
  const Raster& grey = *model->grayscaleTexture;
  EXPECT_EQ(grey.applyCount(), applies + 1);
  const Color middle = grey.GetPixel(kBPixels[1].x, kBPixels[1].y);
  EXPECT_EQ(middle, Color(ByteToChannel(128), ByteToChannel(128), ByteToChannel(128), 1.0f));
  EXPECT_EQ(grey.GetPixel(kBPixels[2].x, kBPixels[2].y), middle);
  for (PixelPosition p : kAPixels) EXPECT_EQ(grey.GetPixel(p.x, p.y), Stored(HalfGreyOf(kA)));
  for (PixelPosition p : kCPixels) EXPECT_EQ(grey.GetPixel(p.x, p.y), Stored(HalfGreyOf(kC)));
  EXPECT_EQ(grey.GetPixel(kBPixels[0].x, kBPixels[0].y), filledBefore) << "filled pixels stay";
  EXPECT_EQ(grey.GetPixel(kBlackPixel.x, kBlackPixel.y), Color::Black());
  EXPECT_EQ(grey.GetPixel(kWhitePixel.x, kWhitePixel.y), Color::White());
  EXPECT_EQ(grey.GetPixel(kClearPixel.x, kClearPixel.y), Color::Clear());
}

TEST_F(HighlightTest, NoneSelectedLeavesNoPixelAtMiddleGrey) {
  Boot(MakeSmallPicture());
  // C is highlighted first so that there are opaque middle grey pixels for the second call to
  // clear.
  model->HighlightColor(2);
  model->HighlightColor(-1);
  const Color middle(ByteToChannel(128), ByteToChannel(128), ByteToChannel(128), 1.0f);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) {
      EXPECT_NE(model->grayscaleTexture->GetPixel(x, y), middle) << x << "," << y;
      // Codes from 1 up are paintable pixels; they must end at half alpha, stored as byte 128. The
      // negative codes of special pixels are left out, as those keep their own colours.
      if (model->numberMatrix[x][y] >= 1) {
        EXPECT_EQ(model->grayscaleTexture->GetPixel(x, y).a, ByteToChannel(128)) << x << "," << y;
      }
    }
}

TEST_F(HighlightTest, PreviewAfterNoHighlightShowsTheStateOfEveryPixel) {
  Boot(MakeSmallPicture());
  // The two pixels are filled between highlight passes, one of the selected colour and one of
  // another. The last pass selects nothing, so every unfilled paintable pixel is expected in half
  // grey afterwards.
  model->HighlightColor(0);
  model->MarkPixelAsFilled(kAPixels[2]);
  model->MarkPixelAsFilled(kCPixels[1]);
  model->HighlightColor(-1);
  const RasterPtr preview = model->ConstructPreviewTexture();
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(preview, model->grayscaleTexture);
  EXPECT_EQ(preview->format(), PixelFormat::RGBA32);
  EXPECT_EQ(preview->filterMode(), FilterMode::Point);
  EXPECT_EQ(preview->applyCount(), 1);
  ASSERT_EQ(preview->width(), 4);
  ASSERT_EQ(preview->height(), 3);

  // The preview is RGBA32 while the layers are ARGB32, so expected colours are rounded through a
  // raster of the preview's own format.
  auto stored = [](const Color& c) { return Stored(c, PixelFormat::RGBA32); };
  EXPECT_EQ(preview->GetPixel(kBlackPixel.x, kBlackPixel.y), Color::Black());
  EXPECT_EQ(preview->GetPixel(kWhitePixel.x, kWhitePixel.y), Color::White());
  EXPECT_EQ(preview->GetPixel(kClearPixel.x, kClearPixel.y), Color::Clear());
  EXPECT_EQ(preview->GetPixel(kAPixels[2].x, kAPixels[2].y), stored(kA)) << "filled";
  EXPECT_EQ(preview->GetPixel(kCPixels[1].x, kCPixels[1].y), stored(kC)) << "filled";
  for (PixelPosition p : {kAPixels[0], kAPixels[1], kAPixels[3]})
    EXPECT_EQ(preview->GetPixel(p.x, p.y), stored(HalfGreyOf(kA)));
  for (PixelPosition p : kBPixels) EXPECT_EQ(preview->GetPixel(p.x, p.y), stored(HalfGreyOf(kB)));
  EXPECT_EQ(preview->GetPixel(kCPixels[0].x, kCPixels[0].y), stored(HalfGreyOf(kC)));

  // The first preview is still held here, so a new raster cannot end up at its address and the
  // pointers have to differ.
  EXPECT_NE(model->ConstructPreviewTexture(), preview) << "every call makes a new raster";
}

// --- restore of a continued picture ---

using RestoreTest = testing::PuzzleScene;

TEST_F(RestoreTest, FlagsCoveringEveryPaintablePixelFinishThePicture) {
  Boot(MakeSmallPicture());
  CreateButtons();
  // Saved flags have the shape of the fill matrix, column first: 4 columns of 3 flags each.
  FillMatrix saved(4, std::vector<bool>(3, false));
  for (PixelPosition p : kAPixels) saved[p.x][p.y] = true;
  for (PixelPosition p : kBPixels) saved[p.x][p.y] = true;
  for (PixelPosition p : kCPixels) saved[p.x][p.y] = true;
  // The count is taken before the restore to show that all nine pixels go to the layer with a
  // single apply, not one for each pixel.
  const int applies = model->coloredTexture->applyCount();
  model->RestoreFilledPixels(saved);

  EXPECT_TRUE(model->colorButtons.empty());
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_TRUE(game->isGameFinished);
  EXPECT_EQ(finishOpenings(), 1);
  EXPECT_EQ(model->coloredTexture->applyCount(), applies + 1);
  for (PixelPosition p : kBPixels) EXPECT_EQ(model->coloredTexture->GetPixel(p.x, p.y), Stored(kB));
  EXPECT_EQ(model->coloredTexture->GetPixel(kBlackPixel.x, kBlackPixel.y), Color::Clear())
      << "pixels without a saved flag stay clear";
}

TEST_F(RestoreTest, FlagsAtSpecialPixelsOnlyColourTheLayer) {
  Boot(MakeSmallPicture());
  CreateButtons();
  FillMatrix saved(4, std::vector<bool>(3, false));
  // A flag on a black or white pixel paints that pixel on the coloured layer but is not recorded
  // as filled. Only the C pixel changes the model, taking its count from 2 to 1.
  saved[kBlackPixel.x][kBlackPixel.y] = true;
  saved[kWhitePixel.x][kWhitePixel.y] = true;
  saved[kCPixels[0].x][kCPixels[0].y] = true;
  model->RestoreFilledPixels(saved);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{4, 3, 1}));
  EXPECT_EQ(FilledCount(*model), 1);
  EXPECT_FALSE(model->fillMatrix[kBlackPixel.x][kBlackPixel.y]);
  EXPECT_EQ(model->coloredTexture->GetPixel(kBlackPixel.x, kBlackPixel.y), Color::Black());
  EXPECT_EQ(model->coloredTexture->GetPixel(kWhitePixel.x, kWhitePixel.y), Color::White());
  EXPECT_EQ(model->coloredTexture->GetPixel(kCPixels[0].x, kCPixels[0].y), Stored(kC));
  EXPECT_EQ(model->colorButtons.size(), 3u);
}

TEST_F(RestoreTest, FlagsOfAnotherSizeAreIgnoredOutsideThePicture) {
  Boot(MakeSmallPicture());
  CreateButtons();
  LogCapture log;
  // The flags cover 6 x 5 cells, more than the picture has. Column 1 is then cut to its first
  // flag, so (1, 1), which is white, and (1, 2), an A pixel, have none. That leaves 9 - 1 = 8
  // filled pixels and one A to go, which keeps A selected.
  FillMatrix saved(6, std::vector<bool>(5, true));
  saved[1].resize(1);  // ragged
  model->RestoreFilledPixels(saved);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "do not match"));
  EXPECT_EQ(FilledCount(*model), 8) << "every paintable pixel but (1, 2)";
  EXPECT_FALSE(model->fillMatrix[1][2]);
  EXPECT_EQ(Counts(*model), (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(model->activeColorIndex, 0);

  // A second capture starts without the earlier warning. Flags of the right size must stay quiet
  // even when none of them is set.
  LogCapture quiet;
  model->RestoreFilledPixels(FillMatrix(4, std::vector<bool>(3, false)));
  EXPECT_FALSE(quiet.Contains(LogLevel::Warning, "do not match"));
}

}  // namespace
}  // namespace velmora
