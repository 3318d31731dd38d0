#pragma once

#include "frame/singleton.h"
#include "painting/painting_settings.h"
#include "painting/zoom_limits.h"
#include "platform/core/vector.h"
#include "platform/scene/game_object.h"

namespace velmora {

class Camera;
class RectTransform;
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
  // Closest zoom (smallest size) and farthest zoom (largest size). With
  // pictureSide set they are derived from the picture and the screen
  // (ComputeZoomLimits) and follow screen and bar changes; without it the
  // closest zoom becomes kMinScaleWidth / W at start.
  float MINSCALE = PaintingSettings::kDefaultMinScale;
  float MAXSCALE = PaintingSettings::kDefaultMaxScale;
  // Side of the picture's square in world units, centred between the
  // bounds. Set in the scene; 0: unknown.
  float pictureSide = 0.0f;
  // The screen-space bars over the view: the top bar and the palette (a
  // strip along the bottom, or a column at a side in landscape). The
  // fitted view keeps the picture in the area they leave free. Set in the
  // scene; optional.
  Ref<RectTransform> topBar;
  Ref<RectTransform> paletteBar;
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
  // The zoom button: from the fitted view to the closest zoom around the
  // screen centre, from any closer view back to the fitted view.
  void ToggleZoom();
  // True while the view is (or is heading) closer than the fitted view.
  bool ZoomedIn() const;
  // Animated zoom to `size` that brings world point (x, y) to the screen
  // centre (within the bounds).
  void ZoomToPoint(float size, Vector2 worldPoint);
  // Zooms by `steps` wheel steps around the screen centre (keys + and -).
  void ZoomSteps(float steps);
  // Moves the view by a share of the screen (arrow keys): (1, 0) a whole
  // screen width to the right.
  void PanByScreens(Vector2 screens);
  // Width of one picture cell on screen now, in pixels (0 without pictureSide).
  float CellScreenPixels() const;
  // World centre of a picture cell (needs pictureSide).
  Vector2 CellCentre(int x, int y) const;
  // The cell under the screen's centre, possibly outside the picture.
  Vector2 ViewCentre() const { return CameraPosition().xy(); }

  // The camera position (this object's world position).
  Vector3 CameraPosition() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetCameraPosition(Vector3 position);
  Task ZoomTask(float target);
  Task ZoomMoveTask(float target, Vector2 goal);
  ZoomFrame CurrentFrame() const;
  // Recomputes the limits when the screen or the bars changed; a view that
  // was fitted stays fitted.
  void FollowScreen();
  void FitNow();
  Vector2 PictureCentre() const;
  float ClampScale(float size) const;
  // Steps of a frame, in this order.
  void PinchStart();
  // True when the fingers moved a pinch; nothing else happens then.
  bool PinchMove();
  void OneFingerPan();
  void WheelZoom();
  void SecondaryButtonPan();

  ZoomFrame lastFrame_;
  bool limitsKnown_ = false;
  // The size the running animated zoom heads for; < 0 without one.
  float zoomTarget_ = -1.0f;
};

}  // namespace velmora
