#pragma once

#include <cstddef>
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

// Whether a mesh is nothing but quads as UIMesh::AddQuad lays them out
// (four vertices each, indices v, v+1, v+2, v, v+2, v+3 in vertex order),
// and the local bounds of its quads in runs of kQuadsPerRun, so that a
// painter can pass over the runs that are out of view without looking at
// their quads (a label of a whole column of numbers shows only a part).
struct QuadRuns {
  static constexpr std::size_t kQuadsPerRun = 32;
  // The positions of a run's quads lie within [lo, hi] on both axes; a run
  // with a position that is not a finite number is never passed over.
  struct Bounds {
    Vector2 lo, hi;
    bool finite = true;
  };
  bool quadList = false;
  std::vector<Bounds> runs;  // empty unless quadList

  static QuadRuns Of(const UIMesh& mesh);
};

}  // namespace velmora
