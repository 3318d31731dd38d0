/*
 * Drives the painting screen with simulated pointer input, one frame at a time, and checks how
 * pixels get marked, committed and uploaded. A test boots a scene from a small generated picture,
 * then taps, drags or calls the controller directly. A marked pixel goes into the current batch in
 * filledIndexes and takes the next marker of a fixed pool; if its colour is the selected one,
 * fillMatrix and the remaining count change at once. The coloured texture follows later, when the
 * gesture ends or the pool is used up, so many checks depend on exactly how many frames have run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "painting/draw_controller.h"
#include "platform/core/log.h"
#include "painting_scene.h"
#include "platform/ui/image.h"

namespace velmora {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::PaintingScene;
using testing::ViewSetup;

using Pixels = std::vector<PixelPosition>;

// Calls colorAt once per pixel, column by column, so a test can describe its picture as a function
// of x and y.
RasterPtr MakePicture(int width, int height, const std::function<Color(int, int)>& colorAt) {
  RasterPtr picture = Raster::Create(width, height, PixelFormat::RGBA32);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) picture->SetPixel(x, y, colorAt(x, y));
  return picture;
}

// Passes the colour through a one-pixel raster, which gives it the rounding of byte storage.
// Without this an exact comparison with a pixel read from the coloured texture could fail on the
// last digits of a float.
Color Stored(const Color& color) {
  Raster one(1, 1, PixelFormat::ARGB32);
  one.SetPixel(0, 0, color);
  return one.GetPixel(0, 0);
}

// The grey is the plain mean of the three channels: (0.3, 0.6, 0.9) gives about 0.6. The additions
// are grouped explicitly because float sums depend on their order and the tests compare the result
// exactly.
Color GreyOf(const Color& c, float alpha) {
  const float m = ((c.r + c.g) + c.b) / 3.0f;
  return {m, m, m, alpha};
}

// Frames of held stillness after which a press has turned into drawing.
constexpr int kHoldFrames = 36;  // 0.6 s

// Adds gestures and short accessors to the scene fixture. A test must boot through BootHalves,
// BootWith or Boot before it uses model, draw or the gestures.
class PaintingTest : public PaintingScene {
 protected:
  // An 8 x 8 picture, red left of x = 4 and blue from x = 4 on, 16 screen
  // pixels per picture pixel; red is selected.
  void BootHalves() {
    // Each half holds 4 x 8 = 32 pixels. Red becomes palette entry 0 and blue entry 1, which is
    // what the count checks in the tests below start from.
    BootWith(MakePicture(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; }), 16.0f);
  }
  // A batch is as long as the pool, so poolSize also decides how many marks fit before a commit
  // happens in the middle of a drag.
  void BootWith(RasterPtr picture, float screenPixelsPerPixel, int32_t poolSize = PaintingSettings::kPoolSize) {
    ViewSetup setup;
    setup.picture = std::move(picture);
    setup.screenPixelsPerPixel = screenPixelsPerPixel;
    setup.poolSize = poolSize;
    setup.boundsInPixels = 0.0f;  // the view stays put, so pixel positions stay valid
    Boot(setup);
    CreateButtons();
  }
  // Returns right after the frame that handles the release. At that point the marker is shown but
  // the texture is still unchanged; the commit needs one more Frame().
  void Tap(PixelPosition pixel) {
    input().Down(At(pixel));
    Frame();
    input().Up(At(pixel));
    Frame();
  }
  // Press, hold still until drawing, then move through the given pixels,
  // one a frame.
  void HoldAndDrag(PixelPosition press, const Pixels& path) {
    // No pixel is marked during the hold itself. The first move draws a line from the press
    // position, which is why the press pixel comes first in the expected lists. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    input().Down(At(press));
    Frame(kHoldFrames);
    ASSERT_EQ(model->activeMode, Mode::Drawing);
    MoveThrough(path);
  }
  // Every position gets a frame of its own, so the controller sees each one and draws a separate
  // segment to it. Moves made within a single frame would leave just the last position.
  void MoveThrough(const Pixels& path) {
    for (PixelPosition p : path) {
      input().Move(At(p));
      Frame();
    }
  }
  // Lifts the finger where it already is, so the release adds no further segment. The batch of a
  // drag is committed one frame later, hence the extra Frame() that tests run before checking the
  // texture.
  void Release() {
    input().Up(input().position());
    Frame();
  }
  // Counts texture uploads. Tests take the value before a gesture and compare differences, so
  // uploads made while the scene starts do not matter.
  int applies() const { return model->coloredTexture->applyCount(); }
  Color colored(PixelPosition p) const { return model->coloredTexture->GetPixel(p.x, p.y); }
  // Pixels of this palette entry that are still to be filled; it goes down when a pixel is marked,
  // before the texture changes.
  int32_t count(int entry) const { return model->colors[static_cast<std::size_t>(entry)]->count; }
};

// Checks the state that later gestures rely on: all markers exist up front and are hidden, the
// batch is empty and plain painting is the current action. The matrix is indexed [x][y], one inner
// vector per column.
TEST_F(PaintingTest, StartBuildsAHiddenPoolUnderTheContainer) {
  BootHalves();
  ASSERT_EQ(draw->drawSprites.size(), 100u);
  EXPECT_EQ(markerContainer->childCount(), 100u);
  EXPECT_TRUE(ShownMarkers().empty());
  EXPECT_EQ(draw->drawMatrix, (std::vector<std::vector<bool>>(8, std::vector<bool>(8, false))));
  EXPECT_TRUE(draw->filledIndexes.empty());
  EXPECT_EQ(draw->poolIndex, 0);
  EXPECT_FALSE(draw->specialAction);
  ASSERT_TRUE(draw->drawAction);
  draw->drawAction({2, 3});
  EXPECT_EQ(draw->filledIndexes, (Pixels{{2, 3}})) << "plain painting's action marks the pixel";
}

TEST_F(PaintingTest, TapOnTheSelectedColourShowsItsMarkerAndFillsThePixel) {
  BootHalves();
  const int before = applies();
  Tap({1, 2});
  auto shown = ShownMarkers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->color(), kRed);
  // The picture spans -0.5 to 0.5 in local units whatever its size, so pixel (1, 2) of 8 x 8 puts
  // the marker at (-0.375, -0.25) with a side of 0.125.
  const Vector3 at = shown[0]->localPosition();
  EXPECT_FLOAT_EQ(at.x, 1.0f / 8.0f - 0.5f);
  EXPECT_FLOAT_EQ(at.y, 2.0f / 8.0f - 0.5f);
  EXPECT_FLOAT_EQ(shown[0]->scale().x, 1.0f / 8.0f);
  EXPECT_FLOAT_EQ(shown[0]->scale().y, 1.0f / 8.0f);
  EXPECT_TRUE(model->fillMatrix[1][2]);
  // One of the 32 red pixels is gone from the count although the texture below is still clear: the
  // model is updated at the mark, the picture at the commit.
  EXPECT_EQ(count(0), 31);
  EXPECT_EQ(colored({1, 2}), Color::Clear()) << "not committed before the next frame";
  EXPECT_EQ(applies(), before) << "painting a pixel uploads nothing";

  Frame();
  EXPECT_EQ(colored({1, 2}), Stored(kRed));
  EXPECT_TRUE(ShownMarkers().empty());
  EXPECT_EQ(applies(), before + 1);
  EXPECT_TRUE(draw->filledIndexes.empty());
  // The commit must also reset this flag, because a pixel whose flag is set is skipped as already
  // marked in the batch.
  EXPECT_FALSE(draw->drawMatrix[1][2]);
}

TEST_F(PaintingTest, TapOnAnotherColourShowsAFaintGreyAndFillsNothing) {
  BootHalves();
  // Takes a copy of the bytes, since the texture is changed in place and a view of it would always
  // equal itself.
  const std::vector<uint8_t> before(model->coloredTexture->RawBytes().begin(),
                                    model->coloredTexture->RawBytes().end());
  Tap({6, 1});
  auto shown = ShownMarkers();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->color(), GreyOf(kBlue, 0.1f));
  EXPECT_FALSE(model->fillMatrix[6][1]);
  // The blue count stays at its full 32, so a wrong tap gives feedback without any progress.
  EXPECT_EQ(count(1), 32);
  Frame();
  EXPECT_TRUE(ShownMarkers().empty());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), model->coloredTexture->RawBytes().begin()));
}

// The finger ends two columns and four rows away, but the press and release are only two frames
// apart, so the gesture still counts as a tap and uses the pixel where it began.
TEST_F(PaintingTest, TapPaintsThePressPixelEvenAfterTheFingerMoved) {
  BootHalves();
  input().Down(At({1, 1}));
  Frame();
  input().Move(At({3, 5}));
  Frame();
  input().Up(At({3, 5}));
  Frame();
  EXPECT_EQ(draw->filledIndexes, (Pixels{{1, 1}}));
  EXPECT_TRUE(model->fillMatrix[1][1]);
  EXPECT_FALSE(model->fillMatrix[3][5]);
}

// A quarter of a second is too long for the 0.2 s tap window and too short for the 0.6 s hold, so
// the gesture falls between the two and ends in no mode.
TEST_F(PaintingTest, LateReleasePaintsNothing) {
  BootHalves();
  input().Down(At({2, 2}));
  Frame(15);  // 0.25 s
  input().Up(At({2, 2}));
  Frame(2);
  EXPECT_TRUE(ShownMarkers().empty());
  EXPECT_FALSE(model->fillMatrix[2][2]);
  EXPECT_EQ(model->activeMode, Mode::None);
}

// Drawing mode alone marks nothing; it takes a move to draw a segment. A hold that is released in
// place therefore leaves the batch empty.
TEST_F(PaintingTest, HoldingStillWithoutMovingPaintsNothing) {
  BootHalves();
  input().Down(At({2, 2}));
  Frame(kHoldFrames + 10);
  EXPECT_EQ(model->activeMode, Mode::Drawing);
  Release();
  EXPECT_TRUE(draw->filledIndexes.empty());
  EXPECT_FALSE(model->fillMatrix[2][2]);
}

TEST_F(PaintingTest, MovingWithinTheFirstHalfSecondDoesNotStartDrawing) {
  BootHalves();
  input().Down(At({2, 2}));
  Frame(10);
  // The offset stays inside the same picture pixel, which is 16 screen pixels wide, so it is the
  // distance travelled that cancels the hold, not a change of pixel. Once cancelled, waiting
  // longer or moving on does not start drawing.
  input().Move(At({2, 2}) + Vector2{1.0f, 0.0f});  // one screen pixel
  Frame(kHoldFrames);
  EXPECT_EQ(model->activeMode, Mode::None);
  input().Move(At({5, 2}));
  Frame();
  EXPECT_TRUE(ShownMarkers().empty());
}

// The hold allows a few points of wandering on a screen of several pixels
// per point (a finger at three device pixels per CSS pixel), and one pixel
// at one pixel per point.
struct HoldCase {
  // Screen pixels that make up one point; the limit on movement during a hold scales with it.
  float pixelsPerPoint;
  float moved;  // screen pixels, during the hold
  bool draws;
};
const HoldCase kHoldCases[] = {
    {1.0f, 0.7f, true},  {1.0f, 1.5f, false}, {3.0f, 2.1f, true},
    {3.0f, 11.0f, true}, {3.0f, 12.5f, false}, {2.0f, 7.5f, true},
};

class HoldToleranceTest : public PaintingTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldToleranceTest, IsMeasuredInPoints) {
  const HoldCase c = GetParam();
  BootHalves();
  engine.input().SetPixelsPerPoint(c.pixelsPerPoint);
  input().Down(At({2, 2}));
  Frame(10);
  // The factors 0.6 and 0.8 form a vector of length 1, so the finger travels exactly c.moved along
  // a slant: 12.5 becomes (7.5, 10). Neither axis alone reaches the distance under test.
  input().Move(At({2, 2}) + Vector2{c.moved * 0.6f, c.moved * 0.8f});
  Frame(kHoldFrames);
  EXPECT_EQ(model->activeMode == Mode::Drawing, c.draws)
      << c.pixelsPerPoint << " px/pt, moved " << c.moved << " px";
}
INSTANTIATE_TEST_SUITE_P(PixelRatios, HoldToleranceTest, ::testing::ValuesIn(kHoldCases));

TEST_F(PaintingTest, AQuickFlickOverAnotherColourShowsNoWrongMarkButATapDoes) {
  BootHalves();
  int wrong = 0;
  // The counter keeps running through both gestures, so the final value of 1 belongs to the tap
  // alone.
  draw->OnWrongColor.Subscribe([&](PixelPosition) { ++wrong; });
  // A flick: pressed on blue, moved four cells away and released at once.
  input().Down(At({5, 2}));
  Frame();
  input().Move(At({1, 2}));
  Frame();
  input().Up(At({1, 2}));
  Frame(2);
  EXPECT_EQ(wrong, 0);
  // A tap on blue, with a finger's small wobble.
  input().Down(At({5, 2}));
  Frame();
  // The wobble is about 2.2 screen pixels, small against the 64 pixels of the flick, and must not
  // suppress the mark for a wrong colour.
  input().Up(At({5, 2}) + Vector2{2.0f, 1.0f});
  Frame(2);
  EXPECT_EQ(wrong, 1);
}

TEST_F(PaintingTest, HoldThenDragAcrossFivePixelsMarksAllOfThem) {
  BootHalves();
  const int before = applies();
  HoldAndDrag({1, 4}, {{2, 4}, {3, 4}, {4, 4}, {5, 4}});
  // The batch lists wrong-coloured pixels too, here x = 4 and 5, because their grey markers have
  // to be hidden at the commit; the texture checks below show that they are not painted.
  EXPECT_EQ(draw->filledIndexes, (Pixels{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}));
  ASSERT_EQ(ShownMarkers().size(), 5u);
  EXPECT_EQ(ShownMarkers()[3]->color(), GreyOf(kBlue, 0.1f));
  EXPECT_EQ(applies(), before) << "no upload while painting";
  Release();
  EXPECT_EQ(model->activeMode, Mode::Drawing) << "the release commits one frame later";
  Frame();
  EXPECT_EQ(model->activeMode, Mode::None);
  EXPECT_EQ(applies(), before + 1) << "one upload for the batch";
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(colored({x, 4}), Stored(kRed)) << x;
  for (int x = 4; x <= 5; ++x) EXPECT_EQ(colored({x, 4}), Color::Clear()) << x;
  EXPECT_TRUE(ShownMarkers().empty());
}

TEST_F(PaintingTest, FastDragLosesNoPixelBetweenFrames) {
  BootWith(testing::MakePlainPicture(32, 32), 8.0f);
  // The two segments are about 36 and 31 pixels long, so all their marks fit in one batch of 100.
  // A commit on the way would empty the list that is examined here.
  HoldAndDrag({0, 0}, {{31, 19}, {2, 30}});
  const Pixels& marked = draw->filledIndexes;
  ASSERT_FALSE(marked.empty());
  EXPECT_EQ(marked.front(), (PixelPosition{0, 0}));
  EXPECT_EQ(marked.back(), (PixelPosition{2, 30}));
  EXPECT_NE(std::find(marked.begin(), marked.end(), PixelPosition{31, 19}), marked.end());
  for (std::size_t i = 1; i < marked.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(std::abs(marked[i].x - marked[i - 1].x), 1);
    EXPECT_LE(std::abs(marked[i].y - marked[i - 1].y), 1);
  }
}

TEST_F(PaintingTest, ADragThatPassesAPixelTwiceMarksItOncePerBatch) {
  BootHalves();
  // The way back over (2, 1) and (1, 1) finds both already marked in this batch, so it uses up no
  // markers and leaves the list at three pixels.
  HoldAndDrag({1, 1}, {{3, 1}, {1, 1}});
  EXPECT_EQ(draw->filledIndexes, (Pixels{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(ShownMarkers().size(), 3u);
  Release();
  Frame();
  // After the commit the same pixel can be marked again.
  Tap({1, 1});
  EXPECT_EQ(draw->filledIndexes, (Pixels{{1, 1}}));
  ASSERT_EQ(ShownMarkers().size(), 1u);
  EXPECT_EQ(ShownMarkers()[0]->color(), kRed) << "a filled pixel shows its own colour";
}

TEST_F(PaintingTest, DragThatLeavesAndReentersPaintsOnlyInsideFromTheLastOutsidePosition) {
  BootHalves();
  input().Down(At({1, 3}));
  Frame(kHoldFrames);
  ASSERT_EQ(model->activeMode, Mode::Drawing);
  // The first position draws a segment that leaves the picture through (0, 3). The second lies
  // wholly outside and marks nothing, but it becomes the start of the segment that enters again.
  for (Vector2 outside : {Beyond(-3, 3), Beyond(-2, 7)}) {
    input().Move(outside);
    Frame();
  }
  MoveThrough({{2, 6}});
  // (-2, 7) -> (2, 6) steps through (-1.03, 6.76), (-0.06, 6.51), (0.91, 6.27),
  // (1.88, 6.03), (2, 6): truncated, the inside ones are (0, 6), (1, 6), (2, 6).
  EXPECT_EQ(draw->filledIndexes, (Pixels{{1, 3}, {0, 3}, {0, 6}, {1, 6}, {2, 6}}));
}

// Endpoints are in picture pixels and may lie outside the picture; marked holds the expected batch
// in drawing order.
struct LineCase {
  Vector2 from, to;
  Pixels marked;
};

// A line advances one unit of length per step and truncates each point. From (3, 0) to (0, 4) the
// length is 5 and the step (-0.6, 0.8), giving (2.4, 0.8), (1.8, 1.6), (1.2, 2.4), (0.6, 3.2) and
// (0, 4). A point that truncates to a pixel already in the batch adds nothing, and equal endpoints
// give no line.
const LineCase kLineCases[] = {
    {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
    {{3, 0}, {0, 4}, {{3, 0}, {2, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}}},
    {{5, 5}, {5, 5}, {}},
    {{6, 2}, {9, 2}, {{6, 2}, {7, 2}}},  // leaves the picture
};

TEST_F(PaintingTest, LinesMarkOnePixelLengthApart) {
  BootHalves();
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
    draw->DrawLine(c.from, c.to);
    EXPECT_EQ(draw->filledIndexes, c.marked);
    // Empties the batch before the next case. The first two cases both start at (0, 0), and the
    // second would lose that pixel if its mark were still set.
    draw->ClearFillMatrix({0, 0});
    Frame();
  }
}

// Every segment between whole pixels marks a gapless chain from p1 to p2:
// each marked pixel touches the one before (8-connected), and a horizontal
// or vertical run marks every pixel it covers exactly once.
TEST_F(PaintingTest, LongSegmentsLoseNoPixel) {
  // The longest segment is the diagonal, about 361 units, so a pool of 600 keeps every segment in
  // a single batch that can be checked from end to end.
  BootWith(testing::MakePlainPicture(256, 256), 2.0f, 600);  // a batch holds a whole segment
  int checked = 0;
  // Both ranges pass through 0, so horizontal, vertical and zero-length segments are all covered:
  // 31 values of dx times 103 of dy make 3193 cases.
  for (int dx = -255; dx <= 255; dx += 17)
    for (int dy = -255; dy <= 255; dy += 5) {
      // The starting corner depends on the direction, which keeps the far end inside the picture:
      // dx = -255 runs from 255 to 0.
      const PixelPosition from{dx < 0 ? 255 : 0, dy < 0 ? 255 : 0};
      const PixelPosition to{from.x + dx, from.y + dy};
      draw->poolIndex = 0;  // the pool does not wrap within one segment
      draw->DrawLine({static_cast<float>(from.x), static_cast<float>(from.y)},
                     {static_cast<float>(to.x), static_cast<float>(to.y)});
      const Pixels& marked = draw->filledIndexes;
      SCOPED_TRACE(::testing::Message() << "to " << to.x << "," << to.y);
      if (from == to) {
        EXPECT_TRUE(marked.empty());
      } else {
        ASSERT_FALSE(marked.empty());
        EXPECT_EQ(marked.front(), from);
        EXPECT_EQ(marked.back(), to);
        const int longer = std::max(std::abs(dx), std::abs(dy));
        // A chain of touching pixels needs at least this many. A slanted line can have more, since
        // its steps are one unit of length rather than one column: (3, 0) to (0, 4) marks 6 where
        // 5 would do.
        EXPECT_GE(static_cast<int>(marked.size()), longer + 1);
        if (dx == 0 || dy == 0) {
          EXPECT_EQ(static_cast<int>(marked.size()), longer + 1);
        }
        for (std::size_t i = 1; i < marked.size(); ++i) {
          ASSERT_LE(std::abs(marked[i].x - marked[i - 1].x), 1) << i;
          ASSERT_LE(std::abs(marked[i].y - marked[i - 1].y), 1) << i;
        }
      }
      ++checked;
      draw->ClearFillMatrix({0, 0});
      Frame();
    }
  // Guards the loops themselves, so a changed range or step cannot quietly leave the test with
  // little to check.
  EXPECT_GT(checked, 3000);
}

TEST_F(PaintingTest, TwoHundredFiftyMarksCommitAtTheHundredthAndTwoHundredth) {
  BootWith(testing::MakePlainPicture(256, 256), 2.0f);
  const int before = applies();
  // Row 1 from x = 0: the segments 0 -> 99, 99 -> 198 and 198 -> 247 mark
  // 100, 100 and 50 pixels (a segment's first pixel is marked again once
  // the batch that held it is committed).
  HoldAndDrag({0, 1}, {{99, 1}});
  // The hundredth mark uses the last marker, so the batch is committed at once while the finger is
  // still down, and the pool index returns to 0.
  EXPECT_EQ(applies(), before + 1);
  EXPECT_EQ(draw->poolIndex, 0);
  EXPECT_TRUE(draw->filledIndexes.empty());
  EXPECT_EQ(colored({99, 1}), Stored(kRed));
  EXPECT_EQ(ShownMarkers().size(), 100u) << "a commit leaves the markers shown";

  MoveThrough({{198, 1}});
  EXPECT_EQ(applies(), before + 2);
  EXPECT_EQ(draw->poolIndex, 0);
  EXPECT_EQ(colored({198, 1}), Stored(kRed));

  MoveThrough({{247, 1}});
  EXPECT_EQ(applies(), before + 2);
  EXPECT_EQ(draw->poolIndex, 50);
  EXPECT_EQ(draw->filledIndexes.size(), 50u);
  EXPECT_EQ(colored({247, 1}), Color::Clear());
  // After two full rounds of the pool the 50th mark of the third round sits in sprite 49, at the
  // last pixel of the drag.
  EXPECT_FLOAT_EQ(draw->drawSprites[49]->localPosition().x, 247.0f / 256.0f - 0.5f) << "markers reused in pool order";

  Release();
  Frame();
  EXPECT_EQ(applies(), before + 3);
  EXPECT_EQ(colored({247, 1}), Stored(kRed));
  EXPECT_TRUE(ShownMarkers().empty());
  EXPECT_EQ(draw->poolIndex, 50) << "the next gesture continues in the pool";
  // There were 250 marks but only 248 different pixels, x = 0 to 247: 99 and 198 were marked
  // twice. A pixel lowers the count just the first time.
  EXPECT_EQ(model->colors[0]->count, 256 * 256 - 248);
}

TEST_F(PaintingTest, FinishingTheColourMidDragKeepsTheDragPaintingWithTheNextColour) {
  // Red only at (0, 0), (1, 0), (2, 0): red is entry 0 and selected; blue elsewhere.
  BootWith(MakePicture(8, 8, [](int x, int y) { return y == 0 && x < 3 ? kRed : kBlue; }), 16.0f);
  ASSERT_EQ(model->activeColorIndex, 0);
  HoldAndDrag({0, 0}, {{2, 0}});
  // The count reaches zero at the mark of the third red pixel, which moves the selection on before
  // the batch is committed.
  EXPECT_EQ(count(0), 0);
  EXPECT_EQ(model->activeColorIndex, 1) << "the next colour is selected at once";
  EXPECT_EQ(model->activeMode, Mode::Drawing);
  // The drag goes on painting until the finger lifts: it never turns into a pan.
  MoveThrough({{5, 0}});
  EXPECT_EQ(model->activeMode, Mode::Drawing) << "still a paint drag a frame after the finish";
  MoveThrough({{7, 0}, {7, 3}});
  EXPECT_EQ(model->activeMode, Mode::Drawing);
  for (int x = 3; x < 8; ++x) EXPECT_TRUE(model->fillMatrix[x][0]) << x;
  for (int y = 1; y <= 3; ++y) EXPECT_TRUE(model->fillMatrix[7][y]) << y;
  // Blue starts with 64 - 3 = 61 pixels. The drag fills five along the bottom row and three more
  // up the column x = 7.
  EXPECT_EQ(count(1), 61 - 8);
  Release();
  Frame();
  EXPECT_EQ(model->activeMode, Mode::None) << "one frame after the release";
  EXPECT_TRUE(ShownMarkers().empty());
  // Red was no longer selected at this commit, yet its pixels come out red: a committed pixel gets
  // its own colour, not that of the current selection.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(colored({x, 0}), Stored(kRed)) << x;
  for (int x = 3; x < 8; ++x) EXPECT_EQ(colored({x, 0}), Stored(kBlue)) << x;
}

TEST_F(PaintingTest, MarkerShowsInTheFrameOfAPressReleasedWithinIt) {
  BootHalves();
  picture->SetColor(Color::Black());  // the source view under the layers
  // The checks below read real screen pixels, so each frame has to be drawn.
  backend->renderEveryFrame = true;
  const Vector2 at = At({2, 5});
  // Reports the press and the release in the same frame with the pointer no longer held, as
  // happens when a quick tap falls between two frames.
  WriteInput([at](InputState& state) { state.SetPointer(at, false, true, true); });
  Frame();
  ASSERT_EQ(ShownMarkers().size(), 1u);
  EXPECT_EQ(colored({2, 5}), Color::Clear());
  const int screenX = static_cast<int>(at.x);
  // Pointer positions count from the bottom of the 960-pixel screen, while PixelAt counts rows
  // from the top.
  const int fromTop = 960 - static_cast<int>(at.y);
  EXPECT_EQ(backend->PixelAt(screenX, fromTop), Stored(kRed)) << "the marker is drawn in this frame";
  // A picture pixel is 16 screen pixels wide and the tap is at its centre, so 7 pixels away is
  // still inside and 9 is beyond the edge.
  EXPECT_EQ(backend->PixelAt(screenX + 7, fromTop - 7), Stored(kRed)) << "it covers its pixel";
  EXPECT_EQ(backend->PixelAt(screenX + 9, fromTop), Color::Black()) << "and no more";
  Frame();
  EXPECT_TRUE(ShownMarkers().empty());
  EXPECT_EQ(backend->PixelAt(screenX, fromTop), Stored(kRed)) << "then the coloured layer shows it";
  EXPECT_EQ(backend->PixelAt(screenX + 16, fromTop), Color::Black()) << "its neighbour is unpainted";
}

TEST_F(PaintingTest, MarkerCoversItsPixelOnAPictureThatIsNotSquare) {
  BootWith(testing::MakePlainPicture(8, 4), 16.0f);
  Tap({3, 2});
  ASSERT_EQ(ShownMarkers().size(), 1u);
  const DrawSprite& marker = *ShownMarkers()[0];
  EXPECT_FLOAT_EQ(marker.localPosition().x, 3.0f / 8.0f - 0.5f);
  EXPECT_FLOAT_EQ(marker.localPosition().y, 2.0f / 4.0f - 0.5f);
  // Each axis is scaled by its own pixel count: on an 8 x 4 picture the marker is 0.125 wide but
  // 0.25 high in local units.
  EXPECT_FLOAT_EQ(marker.scale().x, 1.0f / 8.0f);
  EXPECT_FLOAT_EQ(marker.scale().y, 1.0f / 4.0f);
}

TEST_F(PaintingTest, ArmedToolRunsOnTapsAndNeverStartsDrawing) {
  BootHalves();
  Pixels tool;
  // Sets by hand what arming a tool sets up: the flag that marks a special action, and the
  // function that receives the tapped pixel.
  draw->specialAction = true;
  draw->drawAction = [&](PixelPosition p) { tool.push_back(p); };
  Tap({5, 5});
  EXPECT_EQ(tool, (Pixels{{5, 5}}));
  EXPECT_TRUE(draw->filledIndexes.empty());
  input().Down(At({1, 1}));
  Frame(kHoldFrames + 5);
  EXPECT_EQ(model->activeMode, Mode::None);
}

TEST_F(PaintingTest, AReleaseOfAnotherPressWithinTheTapWindowNeverRunsTheToolAgain) {
  BootHalves();
  Pixels tool;
  draw->specialAction = true;
  draw->drawAction = [&](PixelPosition p) { tool.push_back(p); };
  Tap({5, 5});
  // A tap off the picture (where the palette and the tool buttons sit)
  // right after, well inside the first tap's 0.2 s.
  const Vector2 offPicture = Beyond(-4.0f, -4.0f);
  // The whole sequence takes six frames, 0.1 s, so the first tap's window is still open when the
  // second release arrives. That release must not run the tool on the first tap's pixel again.
  input().Down(offPicture);
  Frame();
  input().Up(offPicture);
  Frame(3);
  EXPECT_EQ(tool, (Pixels{{5, 5}}));
}

TEST_F(PaintingTest, EnableDrawingLetsADragPaintWithoutHolding) {
  BootHalves();
  draw->EnableDrawing();
  EXPECT_EQ(model->activeMode, Mode::Drawing);
  input().Down(At({1, 6}));
  Frame();
  MoveThrough({{3, 6}});
  // The press pixel is marked as well, just as after a hold.
  EXPECT_EQ(draw->filledIndexes, (Pixels{{1, 6}, {2, 6}, {3, 6}}));
}

TEST_F(PaintingTest, WithoutAMarkerTemplatePaintedPixelsAreCommittedAtOnce) {
  // The capture must exist before Boot, because the warning is logged while the scene starts.
  LogCapture log;
  ViewSetup setup;
  setup.picture = MakePicture(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
  setup.screenPixelsPerPixel = 16.0f;
  setup.boundsInPixels = 0.0f;
  setup.markerTemplate = false;
  Boot(setup);
  CreateButtons();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no marker template"));
  EXPECT_TRUE(draw->drawSprites.empty());
  Tap({2, 2});
  EXPECT_TRUE(model->fillMatrix[2][2]);
  // There is no marker to stand in for the pixel, so the texture already has the colour in the
  // frame of the tap instead of one frame later.
  EXPECT_EQ(colored({2, 2}), Stored(kRed));
  EXPECT_TRUE(draw->filledIndexes.empty());
}

TEST_F(PaintingTest, ASmallerPoolWrapsAtItsOwnSize) {
  BootWith(MakePicture(8, 8, [](int, int) { return kGreen; }), 16.0f, 3);
  const int before = applies();
  // The line marks 7 pixels, so a pool of 3 commits after the third and the sixth, and the seventh
  // leaves the index at 1.
  draw->DrawLine({0, 0}, {6, 0});
  EXPECT_EQ(applies(), before + 2);
  EXPECT_EQ(draw->poolIndex, 1);
  EXPECT_EQ(markerContainer->childCount(), 3u);
}

}  // namespace
}  // namespace velmora
