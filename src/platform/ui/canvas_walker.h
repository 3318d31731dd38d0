#pragma once

#include <functional>
#include <optional>

#include "platform/render/rect.h"
#include "platform/core/vector.h"

namespace velmora {

class Camera;
class Engine;
class Graphic;

// One graphic as the frame sees it: where its local units land on screen
// (screen = offset + scale * local), its clip rectangle and group state.
struct GraphicVisit {
  Graphic* graphic = nullptr;
  const Camera* camera = nullptr;
  Vector2 scale{1, 1};
  Vector2 offset;
  std::optional<Rect> clip;
  float alpha = 1.0f;  // product of the canvas groups above it
  bool blocksRaycasts = true;
  bool interactable = true;

  Vector2 ToScreen(Vector3 local) const { return {offset.x + scale.x * local.x, offset.y + scale.y * local.y}; }
  // Local point of a screen position (false for a degenerate scale).
  bool ToLocal(Vector2 screen, Vector2& local) const;
};

// Visits the shown graphics of every root canvas in drawing order:
// world-space canvases (by camera depth, then sortingOrder), then
// screen-space canvases (by sortingOrder); inside a canvas, hierarchy order.
class CanvasWalker {
 public:
  static void Walk(Engine& engine, int screenWidth, int screenHeight,
                   const std::function<void(const GraphicVisit&)>& visit);
};

}  // namespace velmora
