#pragma once

#include <vector>

#include "platform/render/rect.h"
#include "platform/ui/image.h"
#include "platform/ui/mesh.h"

namespace velmora::ShapeMesh {

// Maps a point of the element's rectangle to its uv inside uvRect.
struct UvMap {
  Rect rect;
  Rect uv;
  Vector2 operator()(Vector2 p) const;
};

// Adds a filled (outline <= 0) or outlined shape with a soft edge one
// screen pixel wide (pixelSize = local units per pixel).
void AddShape(UIMesh& mesh, ImageShape shape, const Rect& rect, float radius, float outline, float pixelSize,
              const UvMap& uv);

// Keeps the parts of the mesh's triangles on the inner side of a line
// through `point` (the side `normal` points to), interpolating attributes.
void ClipHalfPlane(UIMesh& mesh, Vector2 point, Vector2 normal);

// Keeps what lies inside the rectangle.
void ClipToRect(UIMesh& mesh, const Rect& keep);

// Keeps the part of the mesh within a clockwise sweep from the top of the
// centre, of fraction 0..1 of a full turn (or counter-clockwise).
void ClipRadial(UIMesh& mesh, Vector2 center, float fraction, bool clockwise);

}  // namespace velmora::ShapeMesh
