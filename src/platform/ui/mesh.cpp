/*
 * Appends vertices and index triples to a UI mesh. AddRect goes through AddQuad, and existing
 * contents stay, so several shapes can share one mesh.
 */
#include "platform/ui/mesh.h"

namespace velmora {

uint32_t UIMesh::AddVertex(const UIVertex& v) {
  vertices.push_back(v);
  return static_cast<uint32_t>(vertices.size() - 1);
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void UIMesh::AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
  // The other three corners must follow directly, as the two triangles, split along the BL-TR
  // diagonal, address them as v + 1 to v + 3.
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

}  // namespace velmora
