#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"

namespace velmora {

// A vertex of a UI element's mesh, in the element's local units.
struct UIVertex {
  Vector3 position;
  Color color;
  Vector2 uv;
};

// Triangles in an element's local space.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() { vertices.clear(), indices.clear(); }
  // Adds a quad from four vertices in the order BL, TL, TR, BR.
  void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br);
  // Adds an axis-aligned quad with a uv rectangle.
  void AddRect(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin = {0, 0},
               Vector2 uvMax = {1, 1});
  // Adds a triangle of three existing vertex indices.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  uint32_t AddVertex(const UIVertex& v);
};

}  // namespace velmora
