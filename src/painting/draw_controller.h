#pragma once

#include "frame/singleton.h"
#include "puzzle/pixel_position.h"

namespace velmora {

// Turns pointer events on the picture into painted pixels. Only the release
// handler that the puzzle model calls when a colour is finished is here so
// far; the rest of the class comes with the painting work.
class DrawController : public SceneSingleton<DrawController> {
 public:
  // Release handler: commits the pending painted pixels one frame later.
  // The pixel is ignored. Painting is not built yet, so nothing is pending.
  void ClearFillMatrix(PixelPosition pixel) {}
};

}  // namespace velmora
