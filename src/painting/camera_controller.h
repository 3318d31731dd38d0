#pragma once

#include "frame/singleton.h"
#include "painting/painting_settings.h"
#include "platform/core/vector.h"
#include "platform/scene/game_object.h"

namespace velmora {

class Camera;
class Transform;

// The view of the picture: one-finger pan, two-finger pinch zoom, the
// animated zooms of the zoom buttons, and on the desktop wheel zoom and
// right/middle-button pan. The camera position is the world position of
// this component's object; the zoom is selectedCamera's orthographic size
// (smaller shows the picture larger). The position always stays inside the
// rectangle spanned by the LowerLeft and UpperRight objects.
class CameraController : public SceneSingleton<CameraController> {
 public:
  // World (x, y) under the finger when the current one-finger pan began.
  Vector2 startPoint;
  // The view camera whose orthographic size is the zoom. Set in the scene.
  Ref<Camera> selectedCamera;
  // Closest zoom (smallest size); becomes kMinScaleWidth / W at start.
  float MINSCALE = PaintingSettings::kDefaultMinScale;
  // Farthest zoom (largest size).
  float MAXSCALE = PaintingSettings::kDefaultMaxScale;
  // Multiplier of the pinch zoom.
  float speed = PaintingSettings::kDefaultPinchSpeed;
  // World positions of these bound the camera position. Set in the scene.
  Ref<GameObject> UpperRight;
  Ref<GameObject> LowerLeft;
  // Change of the finger spread this frame, screen pixels.
  float touchDelta = 0.0f;
  // Vector from finger 1 to finger 0 in the previous frame and now.
  Vector2 prevDist;
  Vector2 curDist;
  // World units per screen pixel at start.
  float factor = 0.0f;
  // Camera position when the current pinch began.
  Vector3 cameraStartPos;
  // World point under the fingers' midpoint when the pinch began (z: the camera's).
  Vector3 targetPos;
  // Finger spread when the pinch began, screen pixels.
  float distance = 0.0f;
  // A tenth of the screen width in whole pixels.
  float zoomPanFactor = 0.0f;
  // cameraStartPos - targetPos, z = 0.
  Vector3 delta;
  // True from the start of a one-finger touch until a second finger touches.
  bool canPan = false;
  // Lerp fraction per second of the animated zoom. Set in the scene.
  float automaticZoomSpeed = PaintingSettings::kDefaultAutomaticZoomSpeed;
  // True whenever no finger touches; lifted by a press on the picture.
  bool PanningBlock = false;

  // Allows one-finger panning for the current gesture.
  void BlockPanning() { PanningBlock = false; }
  // Animated zoom fully in / fully out (for the zoom buttons).
  void ZoomToMinScale();
  void ZoomToMaxScale();

  // The camera position (this object's world position).
  Vector3 CameraPosition() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetCameraPosition(Vector3 position);
  Task ZoomTask(float target);
  float ClampScale(float size) const;
  // Steps of a frame, in this order.
  void PinchStart();
  // True when the fingers moved a pinch; nothing else happens then.
  bool PinchMove();
  void OneFingerPan();
  void WheelZoom();
  void SecondaryButtonPan();
};

}  // namespace velmora
