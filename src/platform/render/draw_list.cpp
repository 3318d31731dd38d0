/*
 * Collects geometry in shared vertex and index arrays and cuts it into batches, runs of
 * consecutive elements alike in texture, clip and kind. The methods append vertices and then
 * indices offset to where those vertices begin, while BatchFor decides whether the last batch goes
 * on or a new one starts. It has to be called before the indices are appended, because a new batch
 * takes the current index count as its start.
 */
#include "platform/render/renderer.h"

namespace velmora {

void DrawList::Clear() {
  clip_.reset();
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

DrawList::Batch& DrawList::BatchFor(const std::shared_ptr<const Raster>& texture, Kind kind, std::size_t firstVertex) {
  // Only the last batch is compared, which keeps the drawing order: textures A, B, A make three
  // batches.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_ ||
      batches_.back().kind != kind) {
    Batch batch;
    batch.kind = kind;
    batch.texture = texture;
    batch.clip = clip_;
    batch.firstIndex = indices_.size();
    batch.firstVertex = firstVertex;
    batches_.push_back(std::move(batch));
  }
  return batches_.back();
}

void DrawList::AddTriangles(const std::shared_ptr<const Raster>& texture, std::span<const Vertex> vertices,
                            std::span<const uint32_t> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  Batch& batch = BatchFor(texture, Kind::Triangles, vertices_.size());
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Leftover indices are dropped (7 become 6), and the rest are checked before one is appended, so
  // a bad list adds no triangle. With 10 vertices already stored, index 2 becomes 12.
  const std::size_t usable = indices.size() - indices.size() % 3;
  for (std::size_t i = 0; i < usable; ++i) {
    // An index past the given vertices would read another element's geometry.
    if (indices[i] >= vertices.size()) {
      indices_.resize(batch.firstIndex + batch.indexCount);
      return;
    }
  }
  for (std::size_t i = 0; i < usable; ++i) indices_.push_back(base + indices[i]);
  batch.indexCount += usable;
}

void DrawList::AddQuads(const std::shared_ptr<const Raster>& texture, std::span<const Vertex> vertices) {
  const std::size_t quads = vertices.size() / 4;
  AddQuadsInPlace(texture, quads, [&](std::vector<Vertex>& out) {
    out.insert(out.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(quads * 4));
  });
}

void DrawList::IndexQuadsFrom(const std::shared_ptr<const Raster>& texture, std::size_t firstVertex) {
  // Ten vertices from firstVertex on make two quads; the two left over are removed.
  const std::size_t quads = (vertices_.size() - firstVertex) / 4;
  vertices_.resize(firstVertex + quads * 4);
  if (quads == 0) return;
  // A new batch starts at these vertices; a batch continued ends at them.
  Batch& batch = BatchFor(texture, Kind::Quads, firstVertex);
  const auto base = static_cast<uint32_t>(firstVertex);
  const std::size_t first = indices_.size();
  indices_.resize(first + quads * 6);
  uint32_t* out = indices_.data() + first;
  for (std::size_t q = 0; q < quads; ++q, out += 6) {
    // The two triangles share the diagonal from the first corner to the third, so the corners must
    // run around the outline, as AddRect lists them.
    const uint32_t v = base + static_cast<uint32_t>(q * 4);
    out[0] = v, out[1] = v + 1, out[2] = v + 2, out[3] = v, out[4] = v + 2, out[5] = v + 3;
  }
  batch.indexCount += quads * 6;
}

void DrawList::AddRect(const std::shared_ptr<const Raster>& texture, const Rect& rect, const Color& color,
                       Vector2 uvMin, Vector2 uvMax) {
  const Vertex quad[4] = {
      {{rect.xMin(), rect.yMin()}, color, {uvMin.x, uvMin.y}},
      {{rect.xMin(), rect.yMax()}, color, {uvMin.x, uvMax.y}},
      {{rect.xMax(), rect.yMax()}, color, {uvMax.x, uvMax.y}},
      {{rect.xMax(), rect.yMin()}, color, {uvMax.x, uvMin.y}},
  };
  AddQuads(texture, quad);
}

}  // namespace velmora
