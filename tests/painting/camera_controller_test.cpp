/*
 * Drives the painting camera with scripted touches, wheel steps and secondary drags, and checks
 * the zoom and position that result. The fixture boots a scene whose picture is 256 screen pixels
 * wide; a test then sets input, steps one or more frames and reads the camera back. Which calls
 * come before a Frame() matters, because movements set before the same frame are seen together.
 * The last part attaches a fading label group to the same camera and checks its opacity against
 * the zoom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "painting/camera_controller.h"
#include "painting/fade_controller.h"
#include "painting_scene.h"

namespace velmora {
namespace {

using testing::PaintingScene;
using testing::ViewSetup;

// World units. At size 5 a unit is 96 screen pixels, so this allows about a hundredth of a screen
// pixel.
constexpr float kTolerance = 1e-4f;

// Compares x and y and leaves z unchecked. The argument is stored first so that it is evaluated
// once, and the do/while makes the macro a single statement.
#define EXPECT_XY_NEAR(actual, ex, ey)    \
  do {                                    \
    const Vector3 a_ = (actual);          \
    EXPECT_NEAR(a_.x, (ex), kTolerance);  \
    EXPECT_NEAR(a_.y, (ey), kTolerance);  \
  } while (0)

// A 64 x 64 picture, 4 screen pixels per picture pixel: the element spans
// screen x 142 .. 398 and y 352 .. 608, the camera may travel 4/3 world
// units each way from the origin.
class ViewCameraTest : public PaintingScene {
 protected:
  void SetUp() override { BootPicture(64); }
  void BootPicture(int width) {
    ViewSetup setup;
    setup.picture = testing::MakePlainPicture(width, width);
    // Keeps the picture 256 screen pixels wide whatever its own width, 4 per pixel at 64 and 16 at
    // 16, so touch coordinates and travel bounds hold for both fixtures.
    setup.screenPixelsPerPixel = 256.0f / static_cast<float>(width);
    Boot(setup);
  }
  Vector3 position() const { return view->CameraPosition(); }
  // Half the visible world height: size 5 shows 10 units over 960 screen pixels, which gives the
  // divisor 96 in the expected positions.
  float size() const { return camera->orthographicSize; }

  // Two fingers down, the second in the frame after the first.
  void PinchDown(Vector2 p0, Vector2 p1) {
    input().Down(p0);
    Frame();
    input().Down2(p1);
    Frame();
  }
  // Both fingers move before the single Frame(), because a pinch needs the two to move in the same
  // frame.
  void PinchMove(Vector2 p0, Vector2 p1) {
    input().Move(p0);
    input().Move2(p1);
    Frame();
  }
  // The picture is 256 / 96 units wide, so this is 4/3.
  float bound() const { return pictureWorldSize() * 0.5f; }
};

TEST_F(ViewCameraTest, StartSetsTheClosestZoomAndThePinchFactors) {
  EXPECT_FLOAT_EQ(view->MINSCALE, 2.5f);  // 160 / 64
  EXPECT_FLOAT_EQ(view->MAXSCALE, 5.0f);
  EXPECT_FLOAT_EQ(view->zoomPanFactor, 54.0f);  // 540 / 10
  EXPECT_FLOAT_EQ(view->factor, 10.0f / 960.0f);
}

struct PinchCase {
  const char* name;
  // The spread grows by twice this value: 54 takes it from 100 to 208 and the size from 5 to 5 -
  // 108 * 10 / 960 = 3.875.
  float widenEachFinger;  // screen pixels
  float size;
  Vector2 position;
};

// Fingers at (300, 500) and (200, 500): spread 100, midpoint (250, 500),
// whose world point is t = (-20/96, 20/96); the goal is t + (0 - t) * size / 5.
const PinchCase kPinchCases[] = {
    // Spread + 108 = a fifth of the screen width: at the goal, t * 0.225.
    {"widen by a fifth", 54.0f, 3.875f, {-0.046875f, 0.046875f}},
    // Spread + 54: halfway to the goal t * 0.1125.
    {"widen by a tenth", 27.0f, 4.4375f, {-0.01171875f, 0.01171875f}},
    // Past the goal the camera stays at it: t * 0.45.
    {"widen by two fifths", 108.0f, 2.75f, {-0.09375f, 0.09375f}},
};

TEST_F(ViewCameraTest, PinchZoomsAndMovesTowardsThePinchPoint) {
  for (const PinchCase& c : kPinchCases) {
    SCOPED_TRACE(c.name);
    // The expected values assume size 5 at the origin, so the camera is put back before each case.
    camera->orthographicSize = 5.0f;
    Transform::Of(camera->gameObject())->SetPosition({0, 0, 0});
    PinchDown({300, 500}, {200, 500});
    PinchMove({300 + c.widenEachFinger, 500}, {200 - c.widenEachFinger, 500});
    EXPECT_FLOAT_EQ(size(), c.size);
    EXPECT_XY_NEAR(position(), c.position.x, c.position.y);
    // Both fingers are lifted and frames stepped, so the next case begins a new pinch instead of
    // continuing this one.
    input().Up({0, 0});
    input().Up2({0, 0});
    Frame(2);
  }
}

TEST_F(ViewCameraTest, ClosingFingersKeepsThePositionAndZoomsOutToTheFarthest) {
  // Starts short of the farthest zoom and off centre, so that the growth, the limit at 5 and any
  // drift of the position would show.
  camera->orthographicSize = 4.6f;
  Transform::Of(camera->gameObject())->SetPosition({0.5f, -0.25f, 0});
  PinchDown({320, 500}, {220, 500});
  PinchMove({310, 500}, {230, 500});  // spread 80: size + 20 * 10 / 960
  EXPECT_FLOAT_EQ(size(), 4.6f + 20.0f * 10.0f / 960.0f);
  EXPECT_XY_NEAR(position(), 0.5f, -0.25f);
  // Spreads 60, 40 and 20: the first step already takes the size from 4.808 past 5, and the others
  // push against the limit.
  for (int i = 0; i < 3; ++i) PinchMove({300.0f - 10.0f * i, 500}, {240.0f + 10.0f * i, 500});
  EXPECT_FLOAT_EQ(size(), 5.0f);
  EXPECT_XY_NEAR(position(), 0.5f, -0.25f);
}

TEST_F(ViewCameraTest, OneFingerPanKeepsTheTouchedPointUnderTheFinger) {
  const Vector2 press{270, 480};
  const Vector3 touched = camera->ScreenToWorldPoint({press.x, press.y, 0});
  input().Down(press);
  Frame();
  input().Move({318, 504});
  Frame();
  // The finger went 48 right and 24 up, so the camera goes 48 / 96 left and 24 / 96 down.
  EXPECT_XY_NEAR(position(), -0.5f, -0.25f);
  const Vector3 under = camera->ScreenToWorldPoint({318, 504, 0});
  EXPECT_NEAR(under.x, touched.x, kTolerance);
  EXPECT_NEAR(under.y, touched.y, kTolerance);
  EXPECT_EQ(model->activeMode, Mode::None);
}

TEST_F(ViewCameraTest, DragThatBeganOnAControlDoesNotPan) {
  input().Down({270, 60});  // the bottom panel
  Frame();
  // This point lies on the picture, yet the drag stays ignored, because the place of the press
  // decides.
  input().Move({270, 400});
  Frame();
  input().Move({300, 480});
  Frame();
  EXPECT_XY_NEAR(position(), 0.0f, 0.0f);
  input().Up({300, 480});
  Frame(2);
  // The same drag begun on the picture pans.
  input().Down({270, 400});
  Frame();
  input().Move({300, 480});
  Frame();
  EXPECT_XY_NEAR(position(), -30.0f / 96.0f, -80.0f / 96.0f);
}

TEST_F(ViewCameraTest, AfterHoldingStillDraggingPaintsAndPinchingStillZooms) {
  input().Down(At({32, 32}));
  Frame(40);  // 0.66 s
  ASSERT_EQ(model->activeMode, Mode::Drawing);
  input().Move(At({40, 32}));
  Frame();
  EXPECT_XY_NEAR(position(), 0.0f, 0.0f);
  EXPECT_FALSE(draw->filledIndexes.empty());
  input().Down2({200, 500});
  Frame();
  // The first finger goes 16 screen pixels right and the second 10 left, so the spread widens and
  // the zoom must react even though drawing is on.
  input().Move(At({44, 32}));
  input().Move2({190, 500});
  Frame();
  EXPECT_LT(size(), 5.0f);
}

TEST_F(ViewCameraTest, PanStopsAtABoundOnOneAxisAndFollowsOnTheOther) {
  input().Down({270, 480});
  Frame();
  input().Move({-30, 504});  // 300 pixels left, 24 up
  Frame();
  // 300 pixels would be 3.125 units, so x stops at 4/3 while y still follows by 24 / 96.
  EXPECT_XY_NEAR(position(), bound(), -0.25f);
  input().Move({570, 400});  // now far right and down
  Frame();
  // y went 104 pixels down since the last check: -0.25 + 104 / 96 = 80 / 96, so the stop on x
  // costs y nothing.
  EXPECT_XY_NEAR(position(), -bound(), 80.0f / 96.0f);
}

TEST_F(ViewCameraTest, ZoomButtonsAnimateExactlyToTheirTarget) {
  view->automaticZoomSpeed = 4.0f;
  view->ZoomToMinScale();
  Frame();
  EXPECT_GT(size(), 2.5f);
  EXPECT_LT(size(), 5.0f);
  Frame(16);
  // Compared exactly, since the animation has to end on the target itself and not merely near it.
  EXPECT_EQ(size(), 2.5f);
  view->ZoomToMaxScale();
  Frame(17);
  EXPECT_EQ(size(), 5.0f);
  EXPECT_XY_NEAR(position(), 0.0f, 0.0f);
}

TEST_F(ViewCameraTest, SecondFingerStopsAnAnimatedZoomWhereItIs) {
  view->automaticZoomSpeed = 2.0f;
  camera->orthographicSize = 2.5f;
  view->ZoomToMaxScale();
  Frame(5);
  input().Down({300, 500});
  Frame();
  input().Down2({200, 500});
  Frame();
  // The fingers rest from here on, so a later change of size could come only from an animation
  // still running.
  const float stopped = size();
  EXPECT_GT(stopped, 2.5f);
  EXPECT_LT(stopped, 5.0f);
  Frame(40);
  EXPECT_EQ(size(), stopped);
}

TEST_F(ViewCameraTest, WithoutSpeedTheAnimatedZoomNeverMoves) {
  view->automaticZoomSpeed = 0.0f;
  view->ZoomToMinScale();
  Frame(60);
  EXPECT_EQ(size(), 5.0f);
}

TEST_F(ViewCameraTest, OneMovingFingerOfTwoOrThreeFingersMoveNothing) {
  PinchDown({300, 500}, {200, 500});
  input().Move({340, 520});  // finger 1 stays where it is
  Frame();
  EXPECT_EQ(size(), 5.0f);
  EXPECT_XY_NEAR(position(), 0.0f, 0.0f);

  // Three touches written straight into the input state, with horizontal deltas of -20, 0 and 20.
  // No two of them may be picked out as a pinch.
  WriteInput([](InputState& state) {
    std::vector<Touch> touches;
    for (int i = 0; i < 3; ++i)
      touches.push_back({i, {200.0f + 60.0f * i, 500.0f}, {20.0f * (i - 1), 10.0f}, TouchPhase::Moved});
    state.SetTouches(touches);
  });
  Frame();
  EXPECT_EQ(size(), 5.0f);
  EXPECT_XY_NEAR(position(), 0.0f, 0.0f);
}

TEST_F(ViewCameraTest, DesktopWheelZoomsAroundTheCursorWithinTheScales) {
  const Vector2 cursor{300, 520};
  const Vector3 under = camera->ScreenToWorldPoint({cursor.x, cursor.y, 0});
  input().Move(cursor);
  input().AddWheel(1.0f);
  Frame();
  // One wheel step takes half a unit off the size.
  EXPECT_FLOAT_EQ(size(), 4.5f);
  const Vector3 after = camera->ScreenToWorldPoint({cursor.x, cursor.y, 0});
  EXPECT_NEAR(after.x, under.x, kTolerance);
  EXPECT_NEAR(after.y, under.y, kTolerance);
  EXPECT_EQ(input().held(), false);

  // More steps than the range needs, so each limit is reached within one frame.
  input().AddWheel(20.0f);
  Frame();
  EXPECT_EQ(size(), view->MINSCALE);
  input().AddWheel(-40.0f);
  Frame();
  EXPECT_EQ(size(), view->MAXSCALE);
  EXPECT_TRUE(draw->filledIndexes.empty());
}

TEST_F(ViewCameraTest, DesktopWheelOverScreenControlsLeavesTheView) {
  input().Move({270, 60});  // the bottom panel
  input().AddWheel(3.0f);
  Frame();
  EXPECT_EQ(size(), 5.0f);
}

TEST_F(ViewCameraTest, DesktopSecondaryDragPansWithinTheBoundsAndPaintsNothing) {
  int presses = 0;
  events->OnTextureDown.Subscribe([&](PixelPosition) { ++presses; });
  // The drag is given as a movement: 48 right and 24 down take the camera 0.5 left and 0.25 up.
  WriteInput([](InputState& state) { state.SetSecondary(true, {48.0f, -24.0f}); });
  Frame();
  EXPECT_XY_NEAR(position(), -0.5f, 0.25f);
  WriteInput([](InputState& state) { state.SetSecondary(true, {-960.0f, 0.0f}); });
  Frame();
  EXPECT_XY_NEAR(position(), bound(), 0.25f);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(model->activeMode, Mode::None);
  EXPECT_TRUE(ShownMarkers().empty());
}

// A 16-pixel-wide picture: MINSCALE 10 is above MAXSCALE 5.
class NarrowPictureCameraTest : public ViewCameraTest {
 protected:
  void SetUp() override { BootPicture(16); }
};

TEST_F(NarrowPictureCameraTest, ClampGivesTheClosestZoomBelowItAndTheFarthestAbove) {
  EXPECT_FLOAT_EQ(view->MINSCALE, 10.0f);
  PinchDown({300, 500}, {200, 500});
  PinchMove({310, 500}, {190, 500});  // zoom in: below MINSCALE
  // The pinch asks for 4.79, which is below 10 and becomes 10 without then being cut to 5: the
  // result of one limit is not tested against the other.
  EXPECT_EQ(size(), 10.0f);
  input().Up({0, 0});
  input().Up2({0, 0});
  Frame(2);
  // The first pinch left the size at 10, so it is set back for the second one.
  camera->orthographicSize = 5.0f;
  PinchDown({270, 850}, {270, 150});
  PinchMove({270, 550}, {270, 450});  // spread - 600: 5 + 6.25 is above both
  EXPECT_EQ(size(), 5.0f);
}

struct FadeCase {
  float maxScale;
  float size;
  // Sizes outside the band keep the end value: 2.0 gives 1, and 19 gives 0 because the band for
  // MAXSCALE 20 ends near 10.45.
  float alpha;
};

// W = 64: MINSCALE 2.5 and a band factor of 160 / 44. With MAXSCALE 5 the
// band is the whole zoom range; with MAXSCALE 20 it runs from
// 2.5 + factor / 2 over a width of 2.5 + factor.
const FadeCase kFadeCases[] = {
    {5.0f, 2.5f, 1.0f},  {5.0f, 3.75f, 0.5f},   {5.0f, 5.0f, 0.0f},
    {5.0f, 2.0f, 1.0f},  {20.0f, 2.5f + 80.0f / 44.0f, 1.0f}, {20.0f, 2.5f + 80.0f / 44.0f + (2.5f + 160.0f / 44.0f) * 0.5f, 0.5f},
    {20.0f, 19.0f, 0.0f},
};

TEST_F(ViewCameraTest, FadeFollowsTheZoomBetweenItsAlphas) {
  GameObject* labels = engine.CreateObject("Numbers");
  auto* group = labels->AddComponent<CanvasGroup>();
  auto* fade = labels->AddComponent<FadeController>();
  fade->cameraController = view;
  // These are alphas, not zooms: min applies at the closest zoom and max at the farthest.
  fade->min = 1.0f;
  fade->max = 0.0f;
  Frame();
  EXPECT_EQ(fade->canvasGroup.get(), group);
  EXPECT_NEAR(fade->factor, 160.0f / 44.0f, kTolerance);
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(::testing::Message() << "max " << c.maxScale << " size " << c.size);
    // Changed while the scene runs, so the fade has to follow the current MAXSCALE and not one
    // read at the start.
    view->MAXSCALE = c.maxScale;
    camera->orthographicSize = c.size;
    Frame();
    EXPECT_NEAR(group->alpha, c.alpha, kTolerance);
  }
}

}  // namespace
}  // namespace velmora
