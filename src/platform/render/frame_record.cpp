#include "platform/render/frame_record.h"

#include <cstring>
#include <type_traits>

namespace velmora {
namespace {

// Vertices are compared bit for bit: a changed bit may change a pixel.
static_assert(std::is_trivially_copyable_v<Vertex> && sizeof(Vertex) == 8 * sizeof(float),
              "vertices must have no padding to be compared as bytes");

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBits(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

}  // namespace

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
  if (batches.size() != batches_.size()) return false;
  for (std::size_t i = 0; i < batches.size(); ++i)
    if (!(StateOf(batches[i]) == batches_[i])) return false;
  // Geometry last: it is the largest part to compare.
  return SameBytes(list.indices(), indices_) && SameBytes(list.vertices(), vertices_);
}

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
