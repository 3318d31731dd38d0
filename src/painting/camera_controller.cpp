/*
 * Drives the orthographic view of the painting scene: animated and stepped zoom, pinch, pan, and
 * refitting when the screen or its bars change. A smaller orthographic size is a closer view, so
 * MINSCALE is the closest zoom and MAXSCALE the farthest. Each frame Update first refreshes the
 * limits and pulls the view back inside them, then reads touch, wheel and secondary button. Moves
 * go through SetCameraPosition, which reads the current size and lastFrame_, so the size has to be
 * set before the position. zoomTarget_ holds the goal of a running zoom animation and is -1 when
 * there is none.
 */
#include "painting/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/transform.h"
#include "puzzle/texture_manager.h"
#include "storage/game_settings.h"

namespace velmora {
namespace {

// t limited to [0, 1]; a fraction that is not a number counts as 0.
float Clamp01(float t) {
  // The test is negated because any comparison with NaN is false; a plain t <= 0 would let NaN
  // through.
  if (!(t > 0.0f)) return 0.0f;
  return t < 1.0f ? t : 1.0f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// The result depends on where the camera stands and how far it is zoomed now, so the same screen
// point gives another world point after a move.
Vector2 WorldXY(const Camera& camera, Vector2 screen) {
  return camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
}

}  // namespace

void CameraController::Start() {
  Transform::Ensure(gameObject());
  const TextureManager* model = TextureManager::Instance();
  if (model && model->texture && model->texture->width() > 0 && pictureSide > 0.0f)
    FollowScreen();
  else if (model && model->texture && model->texture->width() > 0)
    MINSCALE = PaintingSettings::kMinScaleWidth / static_cast<float>(model->texture->width());
  else
    Log::Warning("CameraController started without a picture; the closest zoom stays " +
                 std::to_string(MINSCALE));

  const InputState& input = engine().input();
  // World units per screen pixel, which PinchMove uses to turn finger travel into size: a size of
  // 5 on a screen 1000 pixels high gives 0.01.
  if (selectedCamera && input.screenHeight() > 0)
    factor = (2.0f * selectedCamera->orthographicSize) / static_cast<float>(input.screenHeight());
  if (!selectedCamera) Log::Warning("CameraController has no view camera; zooming is off");
  zoomPanFactor = static_cast<float>(input.screenWidth() / PaintingSettings::kZoomPanDivisor);
}

Vector3 CameraController::CameraPosition() const {
  const Transform* own = Transform::Of(gameObject());
  return own ? own->position() : Vector3{};
}

// With a picture side and known limits the view is held by the zoom-dependent reach; otherwise it
// is held between the two corner markers. Only x and y of the argument count, the camera keeps its
// own z.
void CameraController::SetCameraPosition(Vector3 position) {
  float x = position.x;
  float y = position.y;
  if (pictureSide > 0.0f && limitsKnown_ && selectedCamera && MAXSCALE > MINSCALE) {
    // The middle of the area the bars leave free may travel from the
    // picture's centre by a share of half the picture that grows as the
    // view zooms in: nothing at the farthest zoom (the whole picture
    // centred there), half the picture from the middle of the zoom range
    // on, so every cell can come to the middle at the closest zoom. The
    // picture never leaves the screen.
    const ZoomLimits limits = ComputeZoomLimits(lastFrame_);
    const float size = selectedCamera->orthographicSize;
    // The fitted offset was worked out for MAXSCALE. The bars cover a fixed number of pixels, and
    // a pixel is worth less world as the view zooms in, so the offset shrinks with the size.
    const float share = size / MAXSCALE;
    const Vector2 offset{limits.fittedCameraX * share, limits.fittedCameraY * share};
    const Vector2 centre = PictureCentre();
    // With limits 2 and 10 and a side of 16, size 10 gives a reach of 0, size 8 gives 4, and size
    // 6 or less gives the full 8. MAXSCALE > MINSCALE above keeps the divisor positive.
    const float reach = 0.5f * pictureSide * Clamp01(2.0f * (MAXSCALE - size) / (MAXSCALE - MINSCALE));
    // Taking the offset off turns the camera position into the middle of the free area, which is
    // what gets clamped; adding it back gives the camera position again.
    x = std::clamp(x - offset.x, centre.x - reach, centre.x + reach) + offset.x;
    y = std::clamp(y - offset.y, centre.y - reach, centre.y + reach) + offset.y;
    Transform::Ensure(gameObject()).SetPosition({x, y, CameraPosition().z});
    return;
  }
  const Transform* lower = LowerLeft ? Transform::Of(*LowerLeft) : nullptr;
  const Transform* upper = UpperRight ? Transform::Of(*UpperRight) : nullptr;
  const Vector3 lowerLeft = lower ? lower->position() : Vector3{};
  const Vector3 upperRight = upper ? upper->position() : Vector3{};
  // A missing marker leaves its two sides unlimited.
  if (lower && x < lowerLeft.x) x = lowerLeft.x;
  if (upper && x > upperRight.x) x = upperRight.x;
  if (lower && y < lowerLeft.y) y = lowerLeft.y;
  if (upper && y > upperRight.y) y = upperRight.y;
  Transform::Ensure(gameObject()).SetPosition({x, y, CameraPosition().z});
}

float CameraController::ClampScale(float size) const {
  if (size < MINSCALE) return MINSCALE;
  if (size > MAXSCALE) return MAXSCALE;
  return size;
}

void CameraController::ZoomToMinScale() {
  StopAllTasks();
  StartTask(ZoomTask(MINSCALE));
}

void CameraController::ZoomToMaxScale() {
  StopAllTasks();
  StartTask(ZoomTask(MAXSCALE));
}

// Toggles between closest and farthest zoom. A second call during the animation turns it round,
// because ZoomedIn judges by the animation's goal.
void CameraController::ToggleZoom() {
  if (!ZoomedIn()) {
    if (pictureSide <= 0.0f || !selectedCamera) {
      ZoomToMinScale();
      return;
    }
    // Zooms in around the middle of the area the bars leave free (beside
    // the palette's column in landscape): the point shown there stays there.
    const ZoomFrame frame = CurrentFrame();
    const ZoomLimits limits = ComputeZoomLimits(frame);
    const auto pixelsPerUnit = [&](float size) { return frame.screenHeight / (2.0f * size); };
    // Offset in pixels from the screen's centre to the middle of the free area. At 50 pixels per
    // unit, a fittedCameraX of -1 puts it 50 pixels to the right.
    const Vector2 freeCentre = Vector2{-limits.fittedCameraX, -limits.fittedCameraY} * pixelsPerUnit(MAXSCALE);
    const Vector2 shown = CameraPosition().xy() + freeCentre * (1.0f / pixelsPerUnit(selectedCamera->orthographicSize));
    // The same pixel offset is worth less world at the closer zoom, so the camera has to move to
    // keep the point still. With 50 pixels, 100 pixels per unit now and 250 at MINSCALE, a camera
    // at 0 shows 0.5 there and must go to 0.3.
    ZoomToPoint(MINSCALE, shown - freeCentre * (1.0f / pixelsPerUnit(MINSCALE)));
    return;
  }
  if (pictureSide > 0.0f) {
    const ZoomLimits limits = ComputeZoomLimits(CurrentFrame());
    ZoomToPoint(MAXSCALE, PictureCentre() + Vector2{limits.fittedCameraX, limits.fittedCameraY});
  } else {
    ZoomToMaxScale();
  }
}

bool CameraController::ZoomedIn() const {
  const float size = zoomTarget_ >= 0.0f ? zoomTarget_ : selectedCamera ? selectedCamera->orthographicSize : MAXSCALE;
  // The two per cent margin keeps a view that is almost fitted from counting as zoomed in: with a
  // MAXSCALE of 10 the border is 9.8.
  return size < MAXSCALE * 0.98f;
}

void CameraController::ZoomToPoint(float size, Vector2 worldPoint) {
  StopAllTasks();
  StartTask(ZoomMoveTask(ClampScale(size), worldPoint));
}

// Steps multiply the size, so two steps equal one step made twice and negative steps undo positive
// ones. The position is not touched here; Update brings it back within reach.
void CameraController::ZoomSteps(float steps) {
  if (!selectedCamera) return;
  StopAllTasks();
  // A stopped task never gets to its own reset, so the goal is cleared here; otherwise ZoomedIn
  // would go on answering for the abandoned zoom.
  zoomTarget_ = -1.0f;
  selectedCamera->orthographicSize =
      ClampScale(selectedCamera->orthographicSize * std::pow(PaintingSettings::kWheelZoomStep, steps));
}

void CameraController::PanByScreens(Vector2 screens) {
  if (!selectedCamera) return;
  const float height = 2.0f * selectedCamera->orthographicSize;
  const InputState& input = engine().input();
  const float aspect = input.screenHeight() > 0
                           ? static_cast<float>(input.screenWidth()) / static_cast<float>(input.screenHeight())
                           : 1.0f;
  // One screen is the whole visible width or height: at size 5 and aspect 0.5 the view is 5 by 10
  // units, so half a screen sideways moves 2.5.
  SetCameraPosition(CameraPosition() + Vector3{screens.x * height * aspect, screens.y * height, 0.0f});
}

float CameraController::CellScreenPixels() const {
  if (pictureSide <= 0.0f || !selectedCamera) return 0.0f;
  // The qualified name is needed because the method hides the free function of the same name.
  return ::velmora::CellScreenPixels(CurrentFrame(), selectedCamera->orthographicSize);
}

Vector2 CameraController::CellCentre(int x, int y) const {
  const ZoomFrame frame = CurrentFrame();
  const Vector2 centre = PictureCentre();
  // Half a cell is added to reach the middle: with 4 cells over a side of 8, cell 0 lies at (0.125
  // - 0.5) * 8 = -3 from the centre. Both axes span pictureSide, whatever the cell counts.
  return {centre.x + ((static_cast<float>(x) + 0.5f) / static_cast<float>(frame.pictureWidth) - 0.5f) * pictureSide,
          centre.y + ((static_cast<float>(y) + 0.5f) / static_cast<float>(frame.pictureHeight) - 0.5f) * pictureSide};
}

Task CameraController::ZoomTask(float target) {
  zoomTarget_ = target;
  const float start = selectedCamera ? selectedCamera->orthographicSize : target;
  // With reduced motion the zoom lands at once.
  float l = GameSettings::Current().reduceMotion ? 1.0f : 0.0f;
  while (l < 1.0f) {
    if (selectedCamera) selectedCamera->orthographicSize = Lerp(start, target, Clamp01(l));
    // Progress grows with time, not frames, so the zoom takes 1 / automaticZoomSpeed seconds.
    l = l + engine().time().deltaTime * automaticZoomSpeed;
    co_await NextFrame{};
  }
  // The loop ends without drawing its last fraction, so the exact target is set here. This also
  // covers reduced motion, where the loop is skipped.
  if (selectedCamera) selectedCamera->orthographicSize = target;
  zoomTarget_ = -1.0f;
}

Task CameraController::ZoomMoveTask(float target, Vector2 goal) {
  zoomTarget_ = target;
  const float start = selectedCamera ? selectedCamera->orthographicSize : target;
  const Vector3 from = CameraPosition();
  const Vector3 to{goal.x, goal.y, from.z};
  float l = GameSettings::Current().reduceMotion ? 1.0f : 0.0f;
  while (l < 1.0f) {
    // Eased, so the view settles on its goal.
    const float t = Clamp01(l);
    // Fast at first, then slowing: halfway through the time the view has covered 0.75 of the way.
    const float eased = t * (2.0f - t);
    if (selectedCamera) selectedCamera->orthographicSize = Lerp(start, target, eased);
    // Comes after the size because the permitted reach is worked out from it. The path runs
    // between fixed ends, so a pan made during the animation is overwritten on the next step.
    SetCameraPosition(Lerp(from, to, eased));
    l = l + engine().time().deltaTime * automaticZoomSpeed;
    co_await NextFrame{};
  }
  if (selectedCamera) selectedCamera->orthographicSize = target;
  SetCameraPosition(to);
  zoomTarget_ = -1.0f;
}

Vector2 CameraController::PictureCentre() const {
  const Transform* lower = LowerLeft ? Transform::Of(*LowerLeft) : nullptr;
  const Transform* upper = UpperRight ? Transform::Of(*UpperRight) : nullptr;
  if (!lower || !upper) return {};
  return ((lower->position() + upper->position()) * 0.5f).xy();
}

ZoomFrame CameraController::CurrentFrame() const {
  ZoomFrame frame;
  const TextureManager* model = TextureManager::Instance();
  if (model && model->texture) {
    frame.pictureWidth = model->texture->width();
    frame.pictureHeight = model->texture->height();
  }
  frame.pictureSide = pictureSide;
  const InputState& input = engine().input();
  frame.screenWidth = static_cast<float>(input.screenWidth());
  frame.screenHeight = static_cast<float>(input.screenHeight());
  // A hidden bar covers nothing, so showing or hiding one changes the insets and makes
  // FollowScreen refit.
  for (const Ref<RectTransform>& bar : {topBar, paletteBar})
    if (const RectTransform* rect = bar.get(); rect && rect->gameObject().activeInHierarchy()) {
      const Rect screen = rect->ScreenRect(nullptr);
      CoverEdge(frame, screen.x, screen.y, screen.width, screen.height);
    }
  return frame;
}

void CameraController::FollowScreen() {
  const ZoomFrame frame = CurrentFrame();
  if (limitsKnown_ && frame.screenWidth == lastFrame_.screenWidth && frame.screenHeight == lastFrame_.screenHeight &&
      frame.topInset == lastFrame_.topInset && frame.bottomInset == lastFrame_.bottomInset &&
      frame.leftInset == lastFrame_.leftInset && frame.rightInset == lastFrame_.rightInset &&
      frame.pictureWidth == lastFrame_.pictureWidth && frame.pictureHeight == lastFrame_.pictureHeight)
    return;
  // Has to be read before MAXSCALE changes, since ZoomedIn compares with it. A fitted view is
  // fitted again to the new frame; a zoomed one keeps its size as far as the new limits allow.
  const bool wasFitted = !limitsKnown_ || (selectedCamera && !ZoomedIn());
  lastFrame_ = frame;
  limitsKnown_ = true;
  const ZoomLimits limits = ComputeZoomLimits(frame);
  MINSCALE = limits.minScale;
  MAXSCALE = limits.maxScale;
  if (!selectedCamera) return;
  if (wasFitted) {
    FitNow();
  } else {
    selectedCamera->orthographicSize = ClampScale(selectedCamera->orthographicSize);
  }
  if (frame.screenHeight > 0.0f) factor = (2.0f * selectedCamera->orthographicSize) / frame.screenHeight;
}

// Needs selectedCamera and a lastFrame_ that is already set. At MAXSCALE the reach is 0, so the
// view lands on the fitted position.
void CameraController::FitNow() {
  StopAllTasks();
  zoomTarget_ = -1.0f;
  const ZoomLimits limits = ComputeZoomLimits(lastFrame_);
  selectedCamera->orthographicSize = MAXSCALE;
  const Vector2 fitted = PictureCentre() + Vector2{limits.fittedCameraX, limits.fittedCameraY};
  SetCameraPosition({fitted.x, fitted.y, CameraPosition().z});
}

void CameraController::Update() {
  if (pictureSide > 0.0f) {
    FollowScreen();
    // A zoom that changed the size alone (keys, the animated zoom) may have
    // left the view where its size allows no more.
    SetCameraPosition(CameraPosition());
  }
  const InputState& input = engine().input();
  if (input.touchCount() == 0) PanningBlock = true;
  // A second finger ends the one-finger pan until a new single touch begins, so the finger left
  // over from a pinch does not drag the view from an old startPoint.
  if (input.touchCount() >= 2) canPan = false;
  PinchStart();
  // A frame used by a pinch goes no further, so pan and wheel cannot move the view as well.
  if (PinchMove()) return;
  OneFingerPan();
  WheelZoom();
  SecondaryButtonPan();
}

// Records the pinch once, as the second finger lands: the camera position, the world point midway
// between the fingers, and their distance. PinchMove measures from these values.
void CameraController::PinchStart() {
  const InputState& input = engine().input();
  if (input.touchCount() != 2 || input.GetTouch(1).phase != TouchPhase::Began) return;
  StopAllTasks();
  zoomTarget_ = -1.0f;
  cameraStartPos = CameraPosition();
  const Vector2 p0 = input.GetTouch(0).position;
  const Vector2 p1 = input.GetTouch(1).position;
  const Vector2 m = p0 + (p1 - p0) / 2.0f;
  if (selectedCamera) targetPos = selectedCamera->ScreenToWorldPoint({m.x, m.y, 0.0f});
  delta = cameraStartPos - targetPos;
  delta.z = 0.0f;
  targetPos.z = cameraStartPos.z;
  distance = Vector2::Distance(p0, p1);
}

bool CameraController::PinchMove() {
  const InputState& input = engine().input();
  if (input.touchCount() != 2) return false;
  const Touch& t0 = input.GetTouch(0);
  const Touch& t1 = input.GetTouch(1);
  if (t0.phase != TouchPhase::Moved || t1.phase != TouchPhase::Moved) return false;

  curDist = t0.position - t1.position;
  // Taking off this frame's movement gives the earlier finger positions. Spreading from 200 to 220
  // pixels with a factor of 0.01 and a speed of 1 lowers the size by 0.2, a closer view.
  prevDist = (t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition);
  touchDelta = curDist.Magnitude() - prevDist.Magnitude();
  if (!selectedCamera) return true;
  const float size = ClampScale(selectedCamera->orthographicSize - touchDelta * factor * speed);
  selectedCamera->orthographicSize = size;

  const float spread = Vector2::Distance(t0.position, t1.position);
  // Runs from 0 at the starting distance to 1 once the fingers are two zoomPanFactor further
  // apart: with 200 and 100, a spread of 300 gives 0.5 and 400 gives 1.
  const float t = ((spread - (distance + zoomPanFactor)) / zoomPanFactor + 1.0f) * 0.5f;
  // The closer the zoom, the nearer the goal lies to the pinched point: with that point at 4, the
  // camera started at 0 and size 5 of 10, the goal is 2.
  const Vector3 goal{targetPos.x + delta.x * size / MAXSCALE, targetPos.y + delta.y * size / MAXSCALE,
                     targetPos.z + delta.z * size / MAXSCALE};
  SetCameraPosition(Lerp(cameraStartPos, goal, Clamp01(t)));
  return true;
}

void CameraController::OneFingerPan() {
  const InputState& input = engine().input();
  if (input.touchCount() != 1) return;
  const Touch& touch = input.GetTouch(0);
  const Camera* view = Camera::main();
  if (!view) return;
  if (touch.phase == TouchPhase::Began) {
    startPoint = WorldXY(*view, touch.position);
    canPan = true;
    return;
  }
  const TextureManager* model = TextureManager::Instance();
  const bool drawing = model && model->activeMode == Mode::Drawing;
  if (touch.phase != TouchPhase::Moved || !canPan || PanningBlock || drawing) return;
  const Vector2 now = WorldXY(*view, touch.position);
  // Moves the camera until startPoint is under the finger again, which is why startPoint stays
  // valid for the whole drag and is not updated.
  SetCameraPosition(CameraPosition() + Vector3{startPoint.x - now.x, startPoint.y - now.y, 0.0f});
}

void CameraController::WheelZoom() {
  const InputState& input = engine().input();
  const float steps = input.wheelDelta();
  if (steps == 0.0f || !selectedCamera) return;
  const Vector2 cursor = input.pointerPosition();
  // Over screen-space UI (the palette, buttons) the wheel belongs to it.
  if (EventSystem* events = engine().services().Find<EventSystem>()) {
    GameObject* hit = events->RaycastTopmost(engine(), cursor);
    const Canvas* canvas = hit ? Canvas::Of(*hit) : nullptr;
    if (canvas && canvas->renderMode != RenderMode::WorldSpace) return;
  }
  StopAllTasks();
  zoomTarget_ = -1.0f;
  const float size = selectedCamera->orthographicSize;
  const float zoomed = ClampScale(size * std::pow(PaintingSettings::kWheelZoomStep, steps));
  // At a zoom limit the view must not shift either, though a running animation has been stopped by
  // now.
  if (zoomed == size || size <= 0.0f) return;
  // The world point under the cursor stays under it.
  const Vector2 anchor = WorldXY(*selectedCamera, cursor);
  const Vector3 position = CameraPosition();
  selectedCamera->orthographicSize = zoomed;
  // Distances from the anchor shrink with the size: zooming from 4 to 2 with the anchor at 10
  // takes the camera from 6 to 8.
  const float ratio = zoomed / size;
  SetCameraPosition({anchor.x + (position.x - anchor.x) * ratio, anchor.y + (position.y - anchor.y) * ratio,
                     position.z});
}

void CameraController::SecondaryButtonPan() {
  const InputState& input = engine().input();
  const Vector2 moved = input.secondaryDelta();
  if (!input.secondaryHeld() || (moved.x == 0.0f && moved.y == 0.0f)) return;
  const Camera* view = Camera::main();
  if (!view || view->pixelsPerUnit() <= 0.0f) return;
  // The world point under the cursor moves with it.
  const float unitsPerPixel = 1.0f / view->pixelsPerUnit();
  // The camera goes against the drag so that the picture follows it: 30 pixels right at 0.01 units
  // each move the camera 0.3 left.
  SetCameraPosition(CameraPosition() - Vector3{moved.x * unitsPerPixel, moved.y * unitsPerPixel, 0.0f});
}

}  // namespace velmora
