/*
 * Draws draw lists through SDL_Renderer, caching a texture per raster and, where target textures
 * work, keeping the finished frame in a texture between calls. Submit compares the list with the
 * last one drawn and then reuses the kept frame, redraws one rectangle of it, or draws everything.
 * On the way TextureFor refreshes the textures and DrawBatch turns batches into SDL geometry.
 * Present then shows the result, so it follows Submit, and OutputLost has to be called when kept
 * pixels or textures are gone.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/texel_snap.h"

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

// Clamps first, so out-of-range colours cannot wrap, then rounds to nearest: 0.5 becomes 127.5 and
// then 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) targetTextures_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

// Destroys the textures but not the SDL_Renderer, which must still exist at this point because SDL
// frees a renderer's textures together with it.
SdlRenderer::~SdlRenderer() {
  DropAllTextures();
  if (frame_) SDL_DestroyTexture(frame_);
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

// Returns the cached texture for a raster, creating or refilling it when size, format or version
// differ, or null when there is nothing to show. The map is keyed by address, so a later raster
// can meet the entry of a dead one; the version ~0ull marks contents as stale and forces an
// upload.
SdlRenderer::Entry* SdlRenderer::TextureFor(const std::shared_ptr<const Raster>& raster) {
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
      // Without the erase an entry with no texture would stay behind. The next call for this
      // raster tries again from a blank one.
      textures_.erase(raster.get());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = raster->width();
    entry.height = raster->height();
    entry.format = format;
    entry.version = ~0ull;
  }
  // Set only after the expired() check above; set earlier, it would let a dead raster's pixels
  // pass for those of a new raster at the same address.
  entry.raster = raster;
  if (entry.version != raster->version()) {
    // Raster row 0 (its bottom row) goes to texture row 0, and uv v = 0 names it.
    SDL_UpdateTexture(entry.texture, nullptr, raster->RawBytes().data(), raster->width() * BytesPerPixel(raster->format()));
    entry.version = raster->version();
    ++stats_.textureUploads;
  }
  // Applied on each call, not just on upload, so a changed filter mode takes effect although the
  // version stayed the same.
  SDL_SetTextureScaleMode(entry.texture,
                          raster->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return &entry;
}

void SdlRenderer::DropAllTextures() {
  for (auto& [key, entry] : textures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  textures_.clear();
}

// Entries refer to their rasters weakly, so the cache does not keep a raster alive; this frees the
// textures whose raster has gone.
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

// Makes frame_ match the output size and tells whether frames can be kept. A new texture holds no
// drawn frame, hence the Forget before creating it. A failed creation switches keeping off for
// good, and frame_ is then null, so Submit draws straight to the back buffer.
bool SdlRenderer::PrepareFrameTexture(int width, int height) {
  if (!targetTextures_) return false;
  if (frame_) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return true;
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
  }
  lastDrawn_.Forget();
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!frame_) {
    Log::Warning(std::string("Every frame is drawn anew: no frame texture (") + SDL_GetError() + ")");
    targetTextures_ = false;
    return false;
  }
  // Present has to replace the back buffer with the kept pixels, whatever their alpha, so this
  // texture is copied without blending.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  return true;
}

void SdlRenderer::Submit(const DrawList& list) {
  stats_ = RenderStats{};
  const int w = width(), h = height();
  // Must run before the comparison with the last list: on a size change it forgets that list,
  // whose pixels went with the old texture.
  const bool keeps = PrepareFrameTexture(w, h);
  if (keeps && lastDrawn_.Matches(list, w, h)) {
    // Reports the counts of the draw that made the kept frame, but no uploads, since none happen
    // on this path.
    stats_ = lastDrawnStats_;
    stats_.textureUploads = 0;
    stats_.reused = true;
    DropDeadTextures();
    stats_.texturesAlive = static_cast<int>(textures_.size());
    return;
  }
  // Screen rectangles are bottom-up; SDL's are top-down. Rounded outwards.
  auto toSdl = [h](const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
    // With h = 960, a rectangle from y 10.5 to 20.25 gives y0 = floor(939.75) = 939 and y1 =
    // ceil(949.5) = 950, so 11 rows cover it fully.
    const int y0 = static_cast<int>(std::floor(static_cast<float>(h) - r.yMax()));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(h) - r.yMin()));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  };
  // When only what some textures hold changed, their area is drawn again
  // over the kept pixels and the rest stays.
  std::optional<SDL_Rect> redraw;
  if (keeps)
    if (const std::optional<Rect> changed = lastDrawn_.ChangedTextureArea(list, w, h)) {
      const SDL_Rect output{0, 0, w, h};
      const SDL_Rect wanted = toSdl(*changed);
      SDL_Rect area{};
      // A change wholly off screen yields an empty rectangle instead of no value: the frame still
      // counts as partial, and every batch is skipped below.
      if (!SDL_IntersectRect(&wanted, &output, &area)) area = SDL_Rect{0, 0, 0, 0};
      redraw = area;
    }
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Color& clear = list.clearColor();
  if (redraw) {
    stats_.partial = true;
    // Filled as a rectangle because SDL_RenderClear ignores the clip and would wipe the kept
    // pixels too. Blending is off so that the clear colour replaces the old pixels instead of
    // mixing with them.
    if (redraw->w > 0 && redraw->h > 0) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
      SDL_RenderFillRect(renderer_, &*redraw);
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured geometry blends too
  if (!redraw) {
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
  }
  for (const DrawList::Batch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    SDL_Rect clip = batch.clip ? toSdl(*batch.clip) : SDL_Rect{0, 0, w, h};
    // In a partial redraw each batch is also cut to the redrawn area; outside it, translucent
    // geometry would be blended a second time over the kept pixels.
    if (redraw && !SDL_IntersectRect(&clip, &*redraw, &clip)) continue;
    if (clip.w <= 0 || clip.h <= 0) continue;
    Entry* entry = TextureFor(batch.texture);
    // A batch without a texture is drawn in plain vertex colours, but one whose texture cannot be
    // made is left out.
    if (batch.texture && !entry) continue;
    if (batch.clip || redraw) {
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    DrawBatch(list, batch, entry ? entry->texture : nullptr, h);
    ++stats_.batches;
    stats_.triangles += static_cast<int>(batch.indexCount / 3);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_) SDL_SetRenderTarget(renderer_, nullptr);  // runs what is queued for the texture
  DropDeadTextures();
  stats_.texturesAlive = static_cast<int>(textures_.size());
  // The list is recorded only when its pixels stay in frame_; without a kept frame there is
  // nothing a later Submit could reuse.
  if (keeps) {
    lastDrawn_.Record(list, w, h);
    lastDrawnStats_ = stats_;
  } else {
    lastDrawn_.Forget();
  }
}

// Forgets the last list, so the next Submit does not rely on pixels that are gone. If the textures
// are lost too, they are dropped here and made again when next needed.
void SdlRenderer::OutputLost(bool texturesLost) {
  lastDrawn_.Forget();
  if (!texturesLost) return;
  DropAllTextures();
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
}

// Writes out a separate vertex for each index, so a quad's 6 indices over 4 corners become 6
// vertices numbered 0 to 5. The y axis is flipped on the way: with h = 960, y = 100 becomes 860.
void SdlRenderer::DrawBatch(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture, int h) {
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  const std::size_t end = batch.firstIndex + batch.indexCount;
  auto add = [&](const Vertex& v, Vector2 shift) {
    geometryIndices_.push_back(static_cast<int>(geometry_.size()));
    geometry_.push_back({{v.position.x + shift.x, static_cast<float>(h) - (v.position.y + shift.y)},
                         {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                         {v.uv.x, v.uv.y}});
  };
  const bool filtered = batch.texture && batch.texture->filterMode() == FilterMode::Bilinear;
  if (batch.kind == DrawList::Kind::Quads && filtered) {
    // Quads shown one texel to a pixel (glyphs) go onto whole pixels, as in the software renderer.
    const int tw = batch.texture->width(), th = batch.texture->height();
    // One shift serves all six vertices, so the quad moves as a whole and keeps its shape; without
    // a value from TexelForPixelShift it stays where it is.
    for (std::size_t i = batch.firstIndex; i + 6 <= end; i += 6) {
      const Vector2 shift = TexelForPixelShift(&vertices[indices[i]], tw, th).value_or(Vector2{0, 0});
      for (std::size_t k = i; k < i + 6; ++k) add(vertices[indices[k]], shift);
    }
  } else {
    for (std::size_t i = batch.firstIndex; i < end; ++i) add(vertices[indices[i]], Vector2{0, 0});
  }
  if (SDL_RenderGeometry(renderer_, texture, geometry_.data(), static_cast<int>(geometry_.size()),
                         geometryIndices_.data(), static_cast<int>(geometryIndices_.size())) != 0)
    Log::Warning(std::string("Drawing failed: ") + SDL_GetError());
  // Both buffers must be empty for the next batch, because add numbers vertices from the current
  // size of geometry_.
  geometry_.clear();
  geometryIndices_.clear();
}

// Relies on Submit having set the render target back to the window. Without a kept frame the back
// buffer already holds the drawing and is just shown.
void SdlRenderer::Present() {
  // The back buffer does not survive a present: the kept frame is copied anew.
  if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace velmora
