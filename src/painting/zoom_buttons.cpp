#include "painting/zoom_buttons.h"

#include "painting/camera_controller.h"
#include "painting/zoom_button_toggle.h"
#include "platform/ui/pointer_events.h"

namespace velmora {

void ZoomButtons::Update() {
  const CameraController* view = CameraController::Instance();
  if (!view) return;
  const bool zoomedIn = view->ZoomedIn();
  if (known_ && zoomedIn == showsZoomOut_) return;
  ZoomButtonToggle* shown = zoomedIn ? zoomOut.get() : zoomIn.get();
  if (!shown) return;
  // Selected through the group, as a tap on it would.
  PointerEventData click;
  shown->OnPointerClick(click);
  showsZoomOut_ = zoomedIn;
  known_ = true;
}

}  // namespace velmora
