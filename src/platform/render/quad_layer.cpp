#include "platform/render/quad_layer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "platform/render/band_workers.h"

namespace velmora {
namespace {

constexpr int kFewestBandRows = 16;

const Vertex* QuadAt(const DrawList& list, std::size_t firstIndex, Vertex scratch[4]) {
  // Quads are indexed v, v+1, v+2, v, v+2, v+3: the four vertices are
  // indices 0, 1, 2 and 5.
  const auto& idx = list.indices();
  const auto& v = list.vertices();
  scratch[0] = v[idx[firstIndex]];
  scratch[1] = v[idx[firstIndex + 1]];
  scratch[2] = v[idx[firstIndex + 2]];
  scratch[3] = v[idx[firstIndex + 5]];
  return scratch;
}

}  // namespace

bool QuadLayer::SameState(const State& a, const State& b) {
  return a.texture == b.texture && a.version == b.version && a.textureWidth == b.textureWidth &&
         a.textureHeight == b.textureHeight && a.bilinear == b.bilinear && a.clip.x0 == b.clip.x0 &&
         a.clip.y0 == b.clip.y0 && a.clip.x1 == b.clip.x1 && a.clip.y1 == b.clip.y1 && a.width == b.width &&
         a.height == b.height;
}

bool QuadLayer::SameQuads(const DrawList& list, const DrawList::Batch& batch) const {
  if (quads_.size() != batch.indexCount / 6 * 4) return false;
  Vertex q[4];
  for (std::size_t i = batch.firstIndex, k = 0; i + 6 <= batch.firstIndex + batch.indexCount; i += 6, k += 4)
    if (std::memcmp(QuadAt(list, i, q), quads_.data() + k, sizeof q) != 0) return false;
  return true;
}

void QuadLayer::Remember(const DrawList& list, const DrawList::Batch& batch, const State& state) {
  state_ = state;
  quads_.resize(batch.indexCount / 6 * 4);
  for (std::size_t i = batch.firstIndex, k = 0; i + 6 <= batch.firstIndex + batch.indexCount; i += 6, k += 4)
    QuadAt(list, i, quads_.data() + k);
  remembered_ = true;
  ready_ = false;
  unusable_ = false;
}

bool QuadLayer::Build(const SoftwareTexture* texture) {
  const int width = state_.width, height = state_.height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  overflow_.clear();
  spans_.clear();
  firstSpan_.assign(static_cast<std::size_t>(height) + 1, 0);
  const PixelBox area = state_.clip.Intersect({0, 0, width, height});
  if (area.empty()) return true;
  const int threads = BandWorkers::Threads();
  const int rows = area.y1 - area.y0;
  const int bands = std::clamp(rows / kFewestBandRows, 1, threads * 3);
  std::vector<std::vector<PixelRasterizer::LayerOverflow>> overflowOfBand(static_cast<std::size_t>(bands));
  std::vector<std::unique_ptr<PixelRasterizer>> rasterizers;
  for (int slot = 0; slot < threads; ++slot)
    rasterizers.push_back(std::make_unique<PixelRasterizer>(pixels_.data(), width, height));
  std::atomic<bool> fits{true};
  BandWorkers::Run(bands, [&](int band, int slot) {
    PixelRasterizer& rasterizer = *rasterizers[static_cast<std::size_t>(slot)];
    PixelBox rowsOfBand = area;
    rowsOfBand.y0 = area.y0 + static_cast<int>(static_cast<long>(rows) * band / bands);
    rowsOfBand.y1 = area.y0 + static_cast<int>(static_cast<long>(rows) * (band + 1) / bands);
    rasterizer.SetTarget(rowsOfBand, texture);
    rasterizer.SetLayerMode(&overflowOfBand[static_cast<std::size_t>(band)]);
    for (std::size_t k = 0; k + 4 <= quads_.size(); k += 4) {
      const Vertex* q = quads_.data() + k;
      if (rasterizer.MayReach(q) && !rasterizer.Rectangle(q)) fits = false;
    }
  });
  // Bands are rows in order; within a pixel the colours keep drawing order.
  for (const auto& band : overflowOfBand) overflow_.insert(overflow_.end(), band.begin(), band.end());
  std::stable_sort(overflow_.begin(), overflow_.end(),
                   [](const PixelRasterizer::LayerOverflow& a, const PixelRasterizer::LayerOverflow& b) {
                     return a.index < b.index;
                   });
  // The spans of each row that hold colours (a pixel with overflow holds one).
  firstSpan_.assign(static_cast<std::size_t>(height) + 1, 0);
  spans_.clear();
  for (int y = 0; y < height; ++y) {
    firstSpan_[static_cast<std::size_t>(y)] = static_cast<uint32_t>(spans_.size());
    const uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width;
    for (int x = area.x0; x < area.x1;) {
      if ((row[x] >> 24) == 0) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < area.x1 && (row[end] >> 24) != 0) ++end;
      spans_.push_back({x, end});
      x = end;
    }
  }
  firstSpan_[static_cast<std::size_t>(height)] = static_cast<uint32_t>(spans_.size());
  return fits;
}

int QuadLayer::Prepare(const DrawList& list, const std::vector<PixelBox>& clips,
                       const std::vector<const SoftwareTexture*>& textures, int width, int height) {
  builtThisFrame_ = false;
  int chosen = -1;
  std::size_t most = 0;
  const auto& batches = list.batches();
  for (std::size_t b = 0; b < batches.size(); ++b) {
    const std::size_t quads = batches[b].indexCount / 6;
    if (batches[b].kind == DrawList::Kind::Quads && textures[b] != nullptr && quads >= kFewestQuads && quads > most) {
      most = quads;
      chosen = static_cast<int>(b);
    }
  }
  if (chosen < 0) {
    remembered_ = false;
    return -1;
  }
  const DrawList::Batch& batch = batches[static_cast<std::size_t>(chosen)];
  const SoftwareTexture* texture = textures[static_cast<std::size_t>(chosen)];
  const Raster* raster = batch.texture.get();
  const State now{raster,   raster->version(), raster->width(), raster->height(), texture->bilinear,
                  clips[static_cast<std::size_t>(chosen)], width, height};
  if (!remembered_ || !SameState(now, state_) || !SameQuads(list, batch)) {
    Remember(list, batch, now);
    return -1;
  }
  if (unusable_) return -1;
  if (!ready_) {
    builtThisFrame_ = true;
    if (!Build(texture)) {
      unusable_ = true;
      pixels_.clear();
      spans_.clear();
      overflow_.clear();
      return -1;
    }
    ready_ = true;
  }
  return chosen;
}

void QuadLayer::Composite(PixelRasterizer& rasterizer, const PixelBox& box) const {
  rasterizer.Composite({pixels_.data(), &firstSpan_, &spans_, &overflow_}, box);
}

}  // namespace velmora
