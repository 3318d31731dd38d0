#include "painting/camera_controller.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/transform.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

// t limited to [0, 1]; a fraction that is not a number counts as 0.
float Clamp01(float t) {
  if (!(t > 0.0f)) return 0.0f;
  return t < 1.0f ? t : 1.0f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector2 WorldXY(const Camera& camera, Vector2 screen) {
  return camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
}

}  // namespace

void CameraController::Start() {
  Transform::Ensure(gameObject());
  const TextureManager* model = TextureManager::Instance();
  if (model && model->texture && model->texture->width() > 0)
    MINSCALE = PaintingSettings::kMinScaleWidth / static_cast<float>(model->texture->width());
  else
    Log::Warning("CameraController started without a picture; the closest zoom stays " +
                 std::to_string(MINSCALE));

  const InputState& input = engine().input();
  if (selectedCamera && input.screenHeight() > 0)
    factor = (2.0f * selectedCamera->orthographicSize) / static_cast<float>(input.screenHeight());
  if (!selectedCamera) Log::Warning("CameraController has no view camera; zooming is off");
  zoomPanFactor = static_cast<float>(input.screenWidth() / PaintingSettings::kZoomPanDivisor);
}

Vector3 CameraController::CameraPosition() const {
  const Transform* own = Transform::Of(gameObject());
  return own ? own->position() : Vector3{};
}

void CameraController::SetCameraPosition(Vector3 position) {
  float x = position.x;
  float y = position.y;
  const Transform* lower = LowerLeft ? Transform::Of(*LowerLeft) : nullptr;
  const Transform* upper = UpperRight ? Transform::Of(*UpperRight) : nullptr;
  const Vector3 lowerLeft = lower ? lower->position() : Vector3{};
  const Vector3 upperRight = upper ? upper->position() : Vector3{};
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

Task CameraController::ZoomTask(float target) {
  const float start = selectedCamera ? selectedCamera->orthographicSize : target;
  float l = 0.0f;
  while (l < 1.0f) {
    if (selectedCamera) selectedCamera->orthographicSize = Lerp(start, target, Clamp01(l));
    l = l + engine().time().deltaTime * automaticZoomSpeed;
    co_await NextFrame{};
  }
  if (selectedCamera) selectedCamera->orthographicSize = target;
}

void CameraController::Update() {
  const InputState& input = engine().input();
  if (input.touchCount() == 0) PanningBlock = true;
  if (input.touchCount() >= 2) canPan = false;
  PinchStart();
  if (PinchMove()) return;
  OneFingerPan();
  WheelZoom();
  SecondaryButtonPan();
}

void CameraController::PinchStart() {
  const InputState& input = engine().input();
  if (input.touchCount() != 2 || input.GetTouch(1).phase != TouchPhase::Began) return;
  StopAllTasks();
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
  prevDist = (t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition);
  touchDelta = curDist.Magnitude() - prevDist.Magnitude();
  if (!selectedCamera) return true;
  const float size = ClampScale(selectedCamera->orthographicSize - touchDelta * factor * speed);
  selectedCamera->orthographicSize = size;

  const float spread = Vector2::Distance(t0.position, t1.position);
  const float t = ((spread - (distance + zoomPanFactor)) / zoomPanFactor + 1.0f) * 0.5f;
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
  SetCameraPosition(CameraPosition() + Vector3{startPoint.x - now.x, startPoint.y - now.y, 0.0f});
}

void CameraController::WheelZoom() {
  const InputState& input = engine().input();
  const float steps = input.wheelDelta();
  if (steps == 0.0f || !selectedCamera) return;
  const Vector2 cursor = input.pointerPosition();
  // Over screen-space UI (the palette, buttons) the wheel belongs to it.
  if (EventSystem* events = EventSystem::Current()) {
    GameObject* hit = events->RaycastTopmost(engine(), cursor);
    const Canvas* canvas = hit ? Canvas::Of(*hit) : nullptr;
    if (canvas && canvas->renderMode != RenderMode::WorldSpace) return;
  }
  StopAllTasks();
  const float size = selectedCamera->orthographicSize;
  const float zoomed = ClampScale(size * std::pow(PaintingSettings::kWheelZoomStep, steps));
  if (zoomed == size || size <= 0.0f) return;
  // The world point under the cursor stays under it.
  const Vector2 anchor = WorldXY(*selectedCamera, cursor);
  const Vector3 position = CameraPosition();
  selectedCamera->orthographicSize = zoomed;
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
  SetCameraPosition(CameraPosition() - Vector3{moved.x * unitsPerPixel, moved.y * unitsPerPixel, 0.0f});
}

}  // namespace velmora
