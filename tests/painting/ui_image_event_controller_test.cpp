/*
 * Checks how UIImageEventController turns screen points into picture pixels and pointer input into
 * down, hold, up and click events. BootWithPivot builds the scene and subscribes a Recorder, which
 * logs what the controller raises. Tests queue a press, move or release on the headless input and
 * then call Frame, because the controller sees it only when the engine steps. Booting has to come
 * first: the scene pointers such as events and camera are null until the scene is built.
 */
#include <gtest/gtest.h>

#include <vector>

#include "painting/ui_image_event_controller.h"
#include "painting_scene.h"
#include "platform/input/cell_locator.h"

namespace velmora {
namespace {

using testing::PaintingScene;
using testing::ViewSetup;

// One hold event, from p1 to p2. The defaulted equality lets EXPECT_EQ compare whole vectors of
// segments.
struct Segment {
  PixelPosition p1, p2;
  friend bool operator==(const Segment&, const Segment&) = default;
};

// Records every event of the controller with the frame it came in.
struct Recorder {
  std::vector<PixelPosition> downs, ups, clicks;
  std::vector<Segment> holds;
  // Parallel to holds: entry i is the frame in which holds[i] arrived.
  std::vector<int64_t> holdFrames;

  // The handlers capture this recorder's address and a reference to the engine, so both must stay
  // in place for as long as events can fire.
  void Attach(UIImageEventController& events, Engine& engine) {
    events.OnTextureDown.Subscribe([this](PixelPosition p) { downs.push_back(p); });
    events.OnTexturePointerUp.Subscribe([this](PixelPosition p) { ups.push_back(p); });
    events.OnTextureClick.Subscribe([this](PixelPosition p) { clicks.push_back(p); });
    events.OnTextureClickHold.Subscribe([this, &engine](PixelPosition a, PixelPosition b) {
      holds.push_back({a, b});
      holdFrames.push_back(engine.time().frameCount);
    });
  }
};

// A 40 x 30 picture on an element 4 x 3 world units large (9.6 screen
// pixels per picture pixel), centred on the screen.
class PictureEventsTest : public PaintingScene {
 protected:
  void BootWithPivot(Vector2 pivot) {
    ViewSetup setup;
    setup.picture = testing::MakePlainPicture(40, 30);
    setup.screenPixelsPerPixel = 9.6f;
    setup.pivot = pivot;
    // Zero puts both corner objects of the camera bounds on the origin. A moving camera would
    // shift the mapping and spoil the expected pixels.
    setup.boundsInPixels = 0.0f;  // the view stays put while the pointer drags
    Boot(setup);
    recorder.Attach(*events, engine);
  }
  Recorder recorder;
};

struct MappingCase {
  const char* name;
  Vector2 screen;
  PixelPosition pixel;
};

// The element spans screen x 78 .. 462 and y 336 .. 624.
const MappingCase kMappingCases[] = {
    {"exact centre", {270.0f, 480.0f}, {20, 15}},
    {"lower-left corner", {78.0f, 336.0f}, {0, 0}},
    {"exact upper-right corner", {462.0f, 624.0f}, {40, 30}},
    {"just left of and below the element", {77.0f, 335.0f}, {-1, -1}},
    {"inside the last column and row", {461.0f, 623.0f}, {39, 29}},
    {"three pixels right of the element", {462.0f + 2.5f * 9.6f, 480.0f}, {42, 15}},
};

// The parameter is the pivot. WithParamInterface is added separately because PaintingScene already
// derives from Test.
class PixelMappingTest : public PictureEventsTest, public ::testing::WithParamInterface<Vector2> {};

TEST_P(PixelMappingTest, MapsScreenPointsToPicturePixelsWhateverThePivot) {
  BootWithPivot(GetParam());
  for (const MappingCase& c : kMappingCases) {
    SCOPED_TRACE(c.name);
    // The pixel is the distance from the lower-left corner divided by 9.6 and rounded down: x 461
    // gives 383 / 9.6 = 39.9, so column 39, while x 77 gives -0.1, so column -1. Results are not
    // clamped to the picture, hence {40, 30} at the far corner.
    EXPECT_EQ(events->GetPixel(c.screen), c.pixel);
  }
}

// The scene offsets the element to cancel the pivot: {1, 0.25} on a 4 x 3 element moves it by (2,
// -0.75), so one table serves all three.
INSTANTIATE_TEST_SUITE_P(Pivots, PixelMappingTest,
                         ::testing::Values(Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.25f}));

TEST_F(PictureEventsTest, MappingFollowsTheCamera) {
  BootWithPivot({0.5f, 0.5f});
  // One world unit to the right is ten picture pixels.
  Transform::Of(camera->gameObject())->SetPosition({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(events->GetPixel({270.0f, 480.0f}), (PixelPosition{30, 15}));
  camera->orthographicSize = 2.5f;  // twice as close
  // Half the orthographic size doubles a picture pixel to 19.2 screen pixels, so 48 to the right
  // is 2.5 pixels on from 30, in column 32.
  EXPECT_EQ(events->GetPixel({270.0f + 19.2f * 2.5f, 480.0f}), (PixelPosition{32, 15}));
}

TEST_F(PictureEventsTest, ScreenPositionOfAPixelMapsBackToIt) {
  BootWithPivot({0.0f, 0.0f});
  for (PixelPosition p : {PixelPosition{0, 0}, PixelPosition{39, 29}, PixelPosition{17, 3}}) {
    const auto screen = events->GetScreenPosition(p);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(events->GetPixel(*screen), p);
    // Scripted runs resolve cell names through the shown controller.
    const auto resolved = CellLocator::Resolve(engine.services(), p.x, p.y);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(events->GetPixel(*resolved), p);
  }
  // Unlike GetPixel, this direction rejects positions outside the picture; the last valid column
  // is 39.
  EXPECT_FALSE(events->GetScreenPosition({40, 0}).has_value());
  EXPECT_FALSE(events->GetScreenPosition({0, -1}).has_value());
}

TEST_F(PictureEventsTest, ReleaseLeftOfThePictureGivesNegativeColumns) {
  BootWithPivot({0.5f, 0.5f});
  input().Down(At({0, 15}));
  Frame();
  input().Move({78.0f - 2.5f * 9.6f, 480.0f});
  Frame();
  input().Up({78.0f - 2.5f * 9.6f, 480.0f});
  Frame();
  ASSERT_EQ(recorder.ups.size(), 1u);
  // 2.5 pixels left of the edge rounds down to -3; truncation would give -2.
  EXPECT_EQ(recorder.ups[0], (PixelPosition{-3, 15}));
  EXPECT_TRUE(recorder.clicks.empty()) << "a release off the picture is no click";
}

TEST_F(PictureEventsTest, PressAndReleaseInTheNextFrameRaiseNoHoldEvent) {
  BootWithPivot({0.5f, 0.5f});
  input().Down(At({5, 6}));
  Frame();
  EXPECT_EQ(recorder.downs, (std::vector<PixelPosition>{{5, 6}}));
  input().Up(At({5, 6}));
  Frame();
  EXPECT_EQ(recorder.ups, (std::vector<PixelPosition>{{5, 6}}));
  EXPECT_EQ(recorder.clicks, (std::vector<PixelPosition>{{5, 6}}));
  // Extra frames would expose a hold loop that outlived the release.
  Frame(3);
  EXPECT_TRUE(recorder.holds.empty());
  EXPECT_FALSE(events->pointerHoldTask.running());
}

TEST_F(PictureEventsTest, PressHeldUntilFrameKRaisesKMinusTwoHoldEvents) {
  BootWithPivot({0.5f, 0.5f});
  constexpr int k = 7;
  input().Down(At({12, 20}));
  // The press is only queued here and takes effect in the next step, hence the + 1.
  const int64_t pressFrame = engine.time().frameCount + 1;
  Frame(k - 1);  // frames 1 .. k - 1 of the press
  input().Up(At({12, 20}));
  Frame(3);  // frame k releases
  // With k = 7 the press lands in frame 1, holds come in frames 2 to 6, and the release in frame 7
  // adds none, which makes 5.
  ASSERT_EQ(recorder.holds.size(), static_cast<std::size_t>(k - 2));
  for (std::size_t i = 0; i < recorder.holds.size(); ++i) {
    EXPECT_EQ(recorder.holds[i], (Segment{{12, 20}, {12, 20}}));
    EXPECT_EQ(recorder.holdFrames[i], pressFrame + 1 + static_cast<int64_t>(i)) << "one per frame from frame 2";
  }
}

TEST_F(PictureEventsTest, HoldEventsCarryThePreviousAndTheCurrentPixel) {
  BootWithPivot({0.5f, 0.5f});
  input().Down(At({1, 1}));
  Frame();
  input().Move(At({4, 1}));
  Frame();
  input().Move(At({4, 5}));
  Frame();
  Frame();
  // Four frames give three segments, as the press frame raises none. Each starts where the last
  // one ended, and a resting pointer still raises one with equal ends.
  EXPECT_EQ(recorder.holds, (std::vector<Segment>{{{1, 1}, {4, 1}}, {{4, 1}, {4, 5}}, {{4, 5}, {4, 5}}}));
}

TEST_F(PictureEventsTest, LateSubscriberGetsASegmentFromThePreviousFrame) {
  BootWithPivot({0.5f, 0.5f});
  Recorder late;
  input().Down(At({2, 2}));
  Frame();
  input().Move(At({3, 2}));
  Frame();
  input().Move(At({9, 2}));
  // Subscribing between the second and third frames shows that the controller keeps the previous
  // pixel: the first segment starts at {3, 2}, not at the press on {2, 2}.
  late.Attach(*events, engine);
  Frame();
  EXPECT_EQ(late.holds, (std::vector<Segment>{{{3, 2}, {9, 2}}}));
}

TEST_F(PictureEventsTest, UnsubscribedHandlersAreNotCalled) {
  BootWithPivot({0.5f, 0.5f});
  int kept = 0, removed = 0;
  events->OnTextureDown.Subscribe([&](PixelPosition) { ++kept; });
  const int id = events->OnTextureDown.Subscribe([&](PixelPosition) { ++removed; });
  events->OnTextureDown.Unsubscribe(id);
  input().Down(At({0, 0}));
  Frame();
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(removed, 0);
}

TEST_F(PictureEventsTest, PressOutsideThePictureRaisesNothing) {
  BootWithPivot({0.5f, 0.5f});
  // Left of x 78 and above y 624, so off the picture, and also clear of the bottom panel.
  input().Down({10.0f, 900.0f});
  Frame();
  input().Up({10.0f, 900.0f});
  Frame(2);
  EXPECT_TRUE(recorder.downs.empty());
  EXPECT_TRUE(recorder.ups.empty());
  EXPECT_TRUE(recorder.holds.empty());
}

TEST_F(PictureEventsTest, PressLiftsThePanBlockOfTheView) {
  BootWithPivot({0.5f, 0.5f});
  Frame();
  EXPECT_TRUE(view->PanningBlock) << "set while no finger touches";
  input().Down(At({3, 3}));
  Frame();
  EXPECT_FALSE(view->PanningBlock);
}

}  // namespace
}  // namespace velmora
