/*
 * Tells whether the next frame differs from the last recorded one and, if only raster contents
 * changed, which part of the screen that affects. Record copies the geometry and a small state for
 * each batch. Matches compares a later list with that copy, while ChangedTextureArea tolerates
 * differing raster versions and joins the rectangles where those rasters show. Such a rectangle is
 * the batch's bounds, or less when the batch is one upright quad whose raster knows its changed
 * pixels. The answers are only as good as the record, so it has to describe the pixels now in the
 * output.
 */
#include "platform/render/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace velmora {
namespace {

// Vertices are compared bit for bit: a changed bit may change a pixel.
static_assert(std::is_trivially_copyable_v<Vertex> && sizeof(Vertex) == 8 * sizeof(float),
              "vertices must have no padding to be compared as bytes");

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty test comes first because data() of an empty vector may be null, which memcmp must
  // not be given.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Stricter than comparing floats: 0.0 and -0.0 count as different, while a NaN with the same bits
// counts as equal.
bool SameBits(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

// A batch of one upright quad showing its raster unmirrored, in screen
// pixels and texture coordinates.
struct UprightQuad {
  Vector2 min, max;      // screen
  Vector2 uvMin, uvMax;  // texture
};

// Finds the extremes of the six indexed vertices, then requires each vertex to lie on a corner of
// that box and to carry the matching extreme of u and v. A mirrored quad fails, since its left
// side holds the larger u; so does a rotated one.
std::optional<UprightQuad> AsUprightQuad(const DrawList& list, const DrawList::Batch& batch) {
  if (batch.indexCount != 6) return std::nullopt;
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  // The bounds start inside out, so that the first vertex replaces them all.
  UprightQuad q{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}, {INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (std::size_t k = batch.firstIndex; k < batch.firstIndex + 6; ++k) {
    if (k >= indices.size() || indices[k] >= vertices.size()) return std::nullopt;
    const Vertex& v = vertices[indices[k]];
    q.min = {std::min(q.min.x, v.position.x), std::min(q.min.y, v.position.y)};
    q.max = {std::max(q.max.x, v.position.x), std::max(q.max.y, v.position.y)};
    q.uvMin = {std::min(q.uvMin.x, v.uv.x), std::min(q.uvMin.y, v.uv.y)};
    q.uvMax = {std::max(q.uvMax.x, v.uv.x), std::max(q.uvMax.y, v.uv.y)};
  }
  // Flat quads are refused here; ChangedPartOfQuad divides by the uv extents and needs them above
  // zero.
  if (!(q.max.x > q.min.x && q.max.y > q.min.y && q.uvMax.x > q.uvMin.x && q.uvMax.y > q.uvMin.y)) return std::nullopt;
  // Every corner carries the texture coordinate of its own corner.
  for (std::size_t k = batch.firstIndex; k < batch.firstIndex + 6; ++k) {
    const Vertex& v = vertices[indices[k]];
    const bool left = v.position.x == q.min.x, bottom = v.position.y == q.min.y;
    if (!left && v.position.x != q.max.x) return std::nullopt;
    if (!bottom && v.position.y != q.max.y) return std::nullopt;
    if (v.uv.x != (left ? q.uvMin.x : q.uvMax.x) || v.uv.y != (bottom ? q.uvMin.y : q.uvMax.y)) return std::nullopt;
  }
  return q;
}

// Where on screen the pixels a raster changed since `recordedVersion` are
// shown, when its batch is one upright quad and the raster knows the area;
// a pixel wider on every side for the rounding of nearest sampling.
std::optional<Rect> ChangedPartOfQuad(const DrawList& list, const DrawList::Batch& batch, uint64_t recordedVersion) {
  const Raster* raster = batch.texture.get();
  if (raster == nullptr || raster->width() < 1 || raster->height() < 1) return std::nullopt;
  const std::optional<PixelArea> area = raster->ChangedAreaSince(recordedVersion);
  if (!area) return std::nullopt;
  const std::optional<UprightQuad> q = AsUprightQuad(list, batch);
  if (!q) return std::nullopt;
  // Maps a texel edge to the screen through u. With a raster 100 wide on a quad from x = 10 to 210
  // and u from 0 to 1, texel 25 has u = 0.25 and lands at x = 60.
  auto screenX = [&](float texel) {
    const float u = texel / static_cast<float>(raster->width());
    return q->min.x + (u - q->uvMin.x) / (q->uvMax.x - q->uvMin.x) * (q->max.x - q->min.x);
  };
  auto screenY = [&](float texel) {
    const float v = texel / static_cast<float>(raster->height());
    return q->min.y + (v - q->uvMin.y) / (q->uvMax.y - q->uvMin.y) * (q->max.y - q->min.y);
  };
  // In that example, changed columns 25 to 34 span x = 60 to 80, widened to 59 to 81.
  const Rect part = Rect::MinMax(screenX(static_cast<float>(area->x)) - 1.0f, screenY(static_cast<float>(area->y)) - 1.0f,
                                 screenX(static_cast<float>(area->x + area->width)) + 1.0f,
                                 screenY(static_cast<float>(area->y + area->height)) + 1.0f);
  // The margin may reach past the quad's edge, where this batch draws nothing.
  return part.Intersect(Rect::MinMax(q->min.x, q->min.y, q->max.x, q->max.y));
}

}  // namespace

// Without a raster the defaults stay (null, version 0, size 0), so untextured batches differ only
// by clip and index range.
FrameRecord::BatchState FrameRecord::StateOf(const DrawList::Batch& batch) {
  BatchState state;
  state.clip = batch.clip;
  state.firstIndex = batch.firstIndex;
  state.indexCount = batch.indexCount;
  if (const Raster* raster = batch.texture.get()) {
    state.texture = raster;
    state.version = raster->version();
    state.textureWidth = raster->width();
    state.textureHeight = raster->height();
    state.filter = raster->filterMode();
  }
  return state;
}

bool FrameRecord::Matches(const DrawList& list, int width, int height) const {
  if (!valid_ || width != width_ || height != height_ || !SameBits(list.clearColor(), clearColor_)) return false;
  const auto& batches = list.batches();
  // Equal counts are also what makes batches_[i] valid in the loop below.
  if (batches.size() != batches_.size()) return false;
  for (std::size_t i = 0; i < batches.size(); ++i)
    if (!(StateOf(batches[i]) == batches_[i])) return false;
  // Geometry last: it is the largest part to compare.
  return SameBytes(list.indices(), indices_) && SameBytes(list.vertices(), vertices_);
}

// Goes through the batches, skips the unchanged ones and joins the areas of those whose raster has
// a new version. Any other difference gives up with nullopt.
std::optional<Rect> FrameRecord::ChangedTextureArea(const DrawList& list, int width, int height) const {
  if (!valid_ || width != width_ || height != height_ || !SameBits(list.clearColor(), clearColor_)) return std::nullopt;
  const auto& batches = list.batches();
  if (batches.size() != batches_.size()) return std::nullopt;
  std::optional<Rect> area;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    BatchState now = StateOf(batches[i]);
    if (now == batches_[i]) continue;
    // With the recorded version put back, a remaining difference means that the raster, its size
    // or filter, the clip or the index range changed, and a partial redraw would not do.
    now.version = batches_[i].version;
    if (!(now == batches_[i]) || now.texture == nullptr) return std::nullopt;
    // The batch's bounds, within its clip.
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::size_t k = now.firstIndex; k < now.firstIndex + now.indexCount && k < indices.size(); ++k) {
      if (indices[k] >= vertices.size()) return std::nullopt;
      const Vector2 p = vertices[indices[k]].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // No index was visited, so the batch covers nothing.
    if (x0 > x1) continue;
    Rect bounds = Rect::MinMax(x0, y0, x1, y1);
    // Asks for the changes since the recorded version, the one the last frame showed. Without an
    // answer the whole bounds stay, which is larger but still covers the change.
    if (const std::optional<Rect> part = ChangedPartOfQuad(list, batches[i], batches_[i].version)) bounds = *part;
    if (now.clip) bounds = bounds.Intersect(*now.clip);
    // The result is one rectangle around all changed parts: x from 0 to 10 and from 50 to 60
    // become 0 to 60, the unchanged gap included.
    area = area ? Rect::MinMax(std::min(area->xMin(), bounds.xMin()), std::min(area->yMin(), bounds.yMin()),
                               std::max(area->xMax(), bounds.xMax()), std::max(area->yMax(), bounds.yMax()))
                : bounds;
  }
  // The areas were measured on the new list's geometry, so they count only if it equals the
  // recorded one. An unchanged list has no area and also gives nullopt; Matches tells that case
  // from one that needs a full redraw.
  if (!area || !SameBytes(list.indices(), indices_) || !SameBytes(list.vertices(), vertices_)) return std::nullopt;
  return area;
}

// Replaces the previous record entirely and ends the effect of Forget. The vectors are refilled in
// place, so their storage can be reused from frame to frame.
void FrameRecord::Record(const DrawList& list, int width, int height) {
  valid_ = true;
  width_ = width;
  height_ = height;
  clearColor_ = list.clearColor();
  vertices_.assign(list.vertices().begin(), list.vertices().end());
  indices_.assign(list.indices().begin(), list.indices().end());
  batches_.clear();
  for (const DrawList::Batch& batch : list.batches()) batches_.push_back(StateOf(batch));
}

}  // namespace velmora
