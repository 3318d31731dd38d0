/*
 * Appends vertices and indices to a UI mesh and summarises finished meshes for painters. AddRect
 * goes through AddQuad, whose fixed index pattern is exactly what QuadRuns::Of tests for, so the
 * two must change together.
 */
#include "platform/ui/mesh.h"

#include <algorithm>
#include <cmath>

namespace velmora {

uint32_t UIMesh::AddVertex(const UIVertex& v) {
  vertices.push_back(v);
  return static_cast<uint32_t>(vertices.size() - 1);
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void UIMesh::AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
  const uint32_t v = AddVertex(bl);
  AddVertex(tl);
  AddVertex(tr);
  AddVertex(br);
  indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
}

void UIMesh::AddRect(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin, Vector2 uvMax) {
  AddQuad({{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}}, {{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}},
          {{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}}, {{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}});
}

QuadRuns QuadRuns::Of(const UIMesh& mesh) {
  QuadRuns out;
  const std::size_t quads = mesh.vertices.size() / 4;
  // A mesh that fails this or the pattern test returns with quadList false and no runs. An empty
  // mesh passes and yields a quad list without runs.
  if (mesh.vertices.size() % 4 != 0 || mesh.indices.size() != quads * 6) return out;
  for (std::size_t q = 0; q < quads; ++q) {
    const uint32_t* i = &mesh.indices[q * 6];
    const auto v = static_cast<uint32_t>(q * 4);
    if (i[0] != v || i[1] != v + 1 || i[2] != v + 2 || i[3] != v || i[4] != v + 2 || i[5] != v + 3) return out;
  }
  out.quadList = true;
  // Rounds up: 40 quads give (40 + 31) / 32 = 2 runs, the second covering vertices 128 to 159.
  out.runs.reserve((quads + kQuadsPerRun - 1) / kQuadsPerRun);
  for (std::size_t first = 0; first < quads; first += kQuadsPerRun) {
    const std::size_t end = std::min(quads, first + kQuadsPerRun) * 4;
    Bounds b{mesh.vertices[first * 4].position.xy(), mesh.vertices[first * 4].position.xy()};
    for (std::size_t k = first * 4; k < end; ++k) {
      const Vector3& p = mesh.vertices[k].position;
      // Noted separately because std::min and std::max keep the earlier bound when the new
      // position is NaN, which would hide it.
      b.finite = b.finite && std::isfinite(p.x) && std::isfinite(p.y);
      b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
      b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
    }
    out.runs.push_back(b);
  }
  return out;
}

}  // namespace velmora
