#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class ZoomButtonToggle;

// Keeps the zoom button that is shown in step with the view: the zoom-in
// button while the view is fitted, the zoom-out button while it is closer
// (after a pinch, the wheel or a find as well as after a tap on the button).
class ZoomButtons : public Component {
 public:
  Ref<ZoomButtonToggle> zoomIn;
  Ref<ZoomButtonToggle> zoomOut;

 protected:
  void Update() override;

 private:
  bool showsZoomOut_ = false;
  bool known_ = false;
};

}  // namespace velmora
