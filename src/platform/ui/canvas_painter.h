#pragma once

#include "platform/render/renderer.h"

namespace velmora {

class Engine;

// Turns the UI of the engine's scenes into one frame's draw list: the
// canvases are updated first (Canvas::UpdateCanvases), then world-space
// canvases are drawn through their cameras (ascending camera depth, then
// sortingOrder), then screen-space canvases by sortingOrder, each in
// hierarchy order. Hidden objects, graphics at alpha 0 and graphics outside
// the screen or their clip rectangle are skipped.
class CanvasPainter {
 public:
  // Builds the frame for a screen of the given size. The clear colour is
  // the main camera's background (or the default light background).
  static void BuildFrame(Engine& engine, DrawList& list, int screenWidth, int screenHeight);
  // Builds and submits one frame to a renderer (the backends' render step).
  static void Render(Engine& engine, Renderer& renderer);
};

}  // namespace velmora
