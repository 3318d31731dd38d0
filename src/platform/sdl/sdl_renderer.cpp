#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace velmora {
namespace {

Uint32 SdlFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGB24:
      return SDL_PIXELFORMAT_RGB24;
    case PixelFormat::RGBA32:
      return SDL_PIXELFORMAT_RGBA32;  // bytes r, g, b, a
    case PixelFormat::ARGB32:
      return SDL_PIXELFORMAT_ARGB32;  // bytes a, r, g, b
  }
  return SDL_PIXELFORMAT_RGBA32;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, entry] : textures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

int SdlRenderer::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Raster>& raster) {
  if (!raster || raster->released() || raster->width() <= 0 || raster->height() <= 0) return nullptr;
  Entry& entry = textures_[raster.get()];
  // A raster at the address of a dead one is a new raster.
  if (entry.texture && entry.raster.expired()) entry.version = ~0ull;
  const int format = static_cast<int>(raster->format());
  if (!entry.texture || entry.width != raster->width() || entry.height != raster->height() || entry.format != format) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = SDL_CreateTexture(renderer_, SdlFormat(raster->format()), SDL_TEXTUREACCESS_STATIC,
                                      raster->width(), raster->height());
    if (!entry.texture) {
      Log::Error(std::string("A picture cannot be shown: ") + SDL_GetError());
      textures_.erase(raster.get());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = raster->width();
    entry.height = raster->height();
    entry.format = format;
    entry.version = ~0ull;
  }
  entry.raster = raster;
  if (entry.version != raster->version()) {
    // Raster row 0 (its bottom row) goes to texture row 0, and uv v = 0 names it.
    SDL_UpdateTexture(entry.texture, nullptr, raster->RawBytes().data(), raster->width() * BytesPerPixel(raster->format()));
    entry.version = raster->version();
    ++stats_.textureUploads;
  }
  SDL_SetTextureScaleMode(entry.texture,
                          raster->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return entry.texture;
}

void SdlRenderer::DropDeadTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.raster.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Submit(const DrawList& list) {
  stats_ = RenderStats{};
  const int h = height();
  const Color& c = list.clearColor();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(renderer_);

  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  std::vector<SDL_Vertex> batchVertices;
  std::vector<int> batchIndices;
  for (const DrawList::Batch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    SDL_Texture* texture = TextureFor(batch.texture);
    if (batch.texture && !texture) continue;
    if (batch.clip) {
      // Screen rectangles are bottom-up; SDL's are top-down.
      const Rect& r = *batch.clip;
      const int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
      const int y0 = static_cast<int>(std::floor(static_cast<float>(h) - r.yMax()));
      const int y1 = static_cast<int>(std::ceil(static_cast<float>(h) - r.yMin()));
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // The batch's vertices are a contiguous run; find it from its indices.
    uint32_t lo = ~0u, hi = 0;
    for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i)
      lo = std::min(lo, indices[i]), hi = std::max(hi, indices[i]);
    batchVertices.resize(hi - lo + 1);
    for (uint32_t v = lo; v <= hi; ++v) {
      const Vertex& src = vertices[v];
      batchVertices[v - lo] = SDL_Vertex{{src.position.x, static_cast<float>(h) - src.position.y},
                                         {ToByte(src.color.r), ToByte(src.color.g), ToByte(src.color.b), ToByte(src.color.a)},
                                         {src.uv.x, src.uv.y}};
    }
    batchIndices.resize(batch.indexCount);
    for (std::size_t i = 0; i < batch.indexCount; ++i)
      batchIndices[i] = static_cast<int>(indices[batch.firstIndex + i] - lo);
    if (SDL_RenderGeometry(renderer_, texture, batchVertices.data(), static_cast<int>(batchVertices.size()),
                           batchIndices.data(), static_cast<int>(batchIndices.size())) != 0)
      Log::Warning(std::string("Drawing failed: ") + SDL_GetError());
    ++stats_.batches;
    stats_.triangles += static_cast<int>(batch.indexCount / 3);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  DropDeadTextures();
  stats_.texturesAlive = static_cast<int>(textures_.size());
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

}  // namespace velmora
