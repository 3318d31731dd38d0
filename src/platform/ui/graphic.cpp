/*
 * Builds a graphic's mesh on demand and refreshes its bounds and quad runs in the same pass, so
 * all three describe the same build.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

RectTransform& Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

const UIMesh& Graphic::mesh(float pixelSize) {
  const Rect rect = rectTransform().rect();
  // The initial builtRect_ has size -1 and dirty_ starts true. A new pixelSize alone rebuilds only
  // if MeshOutdated says so.
  if (dirty_ || rect != builtRect_ || MeshOutdated(pixelSize)) {
    mesh_.Clear();
    PopulateMesh(mesh_, pixelSize);
    builtRect_ = rect;
    builtPixelSize_ = pixelSize;
    dirty_ = false;
    ++meshBuilds_;
    if (mesh_.vertices.empty()) {
      meshBounds_ = {};
    } else {
      // Starting from a real vertex keeps the origin out of the bounds.
      Vector2 lo = mesh_.vertices[0].position.xy(), hi = lo;
      for (const auto& v : mesh_.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
      }
      meshBounds_ = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    }
    meshQuadRuns_ = QuadRuns::Of(mesh_);
  }
  return mesh_;
}

}  // namespace velmora
