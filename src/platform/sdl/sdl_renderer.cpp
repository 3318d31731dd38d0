#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/sdl/smooth_copy.h"
#include "platform/sdl/surface_blend.h"
#include "platform/sdl/triangle_fill.h"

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

// Quads come as (a, b, c), (a, c, d) over four consecutive vertices.
bool IsQuadAt(const std::vector<uint32_t>& indices, std::size_t i) {
  const uint32_t a = indices[i];
  return indices[i + 1] == a + 1 && indices[i + 2] == a + 2 && indices[i + 3] == a && indices[i + 4] == a + 2 &&
         indices[i + 5] == a + 3;
}

// The surface pixels a plain axis-aligned quad (BL, TL, TR, BR) of one
// colour covers: those whose centres lie inside, as SDL's fill does.
// False when the quad is not such a rectangle.
bool FillArea(const Vertex* q, int outputHeight, SDL_Rect& area) {
  const Vertex &bl = q[0], &tl = q[1], &tr = q[2], &br = q[3];
  if (bl.position.x != tl.position.x || tl.position.y != tr.position.y || tr.position.x != br.position.x ||
      br.position.y != bl.position.y)
    return false;
  if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) return false;
  const float w = tr.position.x - bl.position.x, hgt = tr.position.y - bl.position.y;
  if (w < 0.0f || hgt < 0.0f) return false;
  const float x = bl.position.x, y = static_cast<float>(outputHeight) - tr.position.y;
  const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  const int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + hgt));
  area = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    exactQuads_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    targetTextures_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  }
  if (exactQuads_ && SurfaceBlend::Supports(target)) target_ = target;
  keepsOutput_ = target != nullptr;  // nothing but this renderer draws on the surface
}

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
      textures_.erase(raster.get());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = raster->width();
    entry.height = raster->height();
    entry.format = format;
    entry.version = ~0ull;
    entry.texels.clear();
  }
  entry.raster = raster;
  if (entry.version != raster->version()) {
    const int pitch = raster->width() * BytesPerPixel(raster->format());
    if (!exactQuads_) {
      // Raster row 0 (its bottom row) goes to texture row 0, and uv v = 0 names it.
      SDL_UpdateTexture(entry.texture, nullptr, raster->RawBytes().data(), pitch);
    } else {
      // Upright rows, so rectangles are copied without a (slow) flip; the
      // geometry's v is turned over to match. The rows are kept for copies
      // that bypass SDL.
      entry.texels.resize(raster->RawBytes().size());
      const uint8_t* src = raster->RawBytes().data();
      for (int y = 0; y < raster->height(); ++y)
        std::copy_n(src + static_cast<std::size_t>(y) * pitch, pitch,
                    entry.texels.data() + static_cast<std::size_t>(raster->height() - 1 - y) * pitch);
      SDL_UpdateTexture(entry.texture, nullptr, entry.texels.data(), pitch);
    }
    entry.version = raster->version();
    ++stats_.textureUploads;
  }
  SDL_SetTextureScaleMode(entry.texture,
                          raster->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return &entry;
}

void SdlRenderer::DropAllTextures() {
  for (auto& [key, entry] : textures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  textures_.clear();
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
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  return true;
}

bool SdlRenderer::OpaqueFillCoversOutput(const DrawList& list, int width, int height) const {
  // Only a direct fill is sure to replace every pixel it covers.
  if (!target_ || list.batches().empty()) return false;
  const DrawList::Batch& first = list.batches().front();
  if (first.texture || first.clip || first.indexCount < 6 || !IsQuadAt(list.indices(), first.firstIndex))
    return false;
  const Vertex* quad = &list.vertices()[list.indices()[first.firstIndex]];
  SDL_Rect area;
  return FillArea(quad, height, area) && ToByte(quad[0].color.a) == 255 && area.x <= 0 && area.y <= 0 &&
         area.x + area.w >= width && area.y + area.h >= height;
}

void SdlRenderer::Submit(const DrawList& list) {
  stats_ = RenderStats{};
  const int w = width(), h = height();
  const bool keeps = keepsOutput_ || PrepareFrameTexture(w, h);
  if (keeps && lastDrawn_.Matches(list, w, h)) {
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
      if (!SDL_IntersectRect(&wanted, &output, &area)) area = SDL_Rect{0, 0, 0, 0};
      redraw = area;
    }
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Color& clear = list.clearColor();
  redrawing_ = redraw.has_value();
  if (redraw) {
    stats_.partial = true;
    if (redraw->w > 0 && redraw->h > 0) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
      SDL_RenderFillRect(renderer_, &*redraw);
      queued_ = true;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured geometry blends too
  // A first opaque rectangle over the whole output replaces every pixel the clear would set.
  if (!redraw && !OpaqueFillCoversOutput(list, w, h)) {
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    queued_ = true;
  }
  for (const DrawList::Batch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    SDL_Rect clip = batch.clip ? toSdl(*batch.clip) : SDL_Rect{0, 0, w, h};
    batchClip_ = clip;
    if (redraw && !SDL_IntersectRect(&clip, &*redraw, &clip)) continue;
    if (clip.w <= 0 || clip.h <= 0) continue;
    Entry* entry = TextureFor(batch.texture);
    if (batch.texture && !entry) continue;
    if (batch.clip || redraw) {
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    clip_ = clip;
    DrawBatch(list, batch, entry, h);
    ++stats_.batches;
    stats_.triangles += static_cast<int>(batch.indexCount / 3);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  redrawing_ = false;
  if (frame_) SDL_SetRenderTarget(renderer_, nullptr);  // runs what is queued for the texture
  DropDeadTextures();
  stats_.texturesAlive = static_cast<int>(textures_.size());
  if (keeps) {
    lastDrawn_.Record(list, w, h);
    lastDrawnStats_ = stats_;
  } else {
    lastDrawn_.Forget();
  }
}

void SdlRenderer::OutputLost(bool texturesLost) {
  lastDrawn_.Forget();
  if (!texturesLost) return;
  FlushQueued();
  DropAllTextures();
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
}

void SdlRenderer::FlushQueued() {
  if (!queued_) return;
  SDL_RenderFlush(renderer_);
  queued_ = false;
}

void SdlRenderer::FlushGeometry(SDL_Texture* texture) {
  if (geometryIndices_.empty()) return;
  if (target_ && !texture) {
    // The same pixels as SDL's triangles, without a temporary surface per triangle.
    FlushQueued();
    TriangleFill::Draw(target_, clip_, geometry_.data(), geometry_.size());
    geometry_.clear();
    geometryIndices_.clear();
    return;
  }
  queued_ = true;
  if (SDL_RenderGeometry(renderer_, texture, geometry_.data(), static_cast<int>(geometry_.size()),
                         geometryIndices_.data(), static_cast<int>(geometryIndices_.size())) != 0)
    Log::Warning(std::string("Drawing failed: ") + SDL_GetError());
  geometry_.clear();
  geometryIndices_.clear();
}

bool SdlRenderer::CopyQuad(const Vertex* q, Entry& entry, const Raster& raster, int outputHeight) {
  // q: BL, TL, TR, BR of an axis-aligned quad with one colour.
  const Vertex &bl = q[0], &tl = q[1], &tr = q[2], &br = q[3];
  if (bl.position.x != tl.position.x || tl.position.y != tr.position.y || tr.position.x != br.position.x ||
      br.position.y != bl.position.y)
    return false;
  if (bl.uv.x != tl.uv.x || tl.uv.y != tr.uv.y || tr.uv.x != br.uv.x || br.uv.y != bl.uv.y) return false;
  if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) return false;
  const float w = tr.position.x - bl.position.x, hgt = tr.position.y - bl.position.y;
  if (w == 0.0f || hgt == 0.0f) return true;  // nothing to draw
  if (w < 0.0f || hgt < 0.0f) return false;
  const float tw = static_cast<float>(raster.width()), th = static_cast<float>(raster.height());
  const int u0 = static_cast<int>(std::lround(bl.uv.x * tw)), u1 = static_cast<int>(std::lround(tr.uv.x * tw));
  const int v0 = static_cast<int>(std::lround(bl.uv.y * th)), v1 = static_cast<int>(std::lround(tr.uv.y * th));
  if (u0 == u1 || v0 == v1) return false;
  // Textures hold upright rows here: raster row r is texture row H - 1 - r.
  if (u0 > u1 || v0 > v1) return false;  // mirrored: left to the geometry
  const int rows = raster.height();
  const SDL_Rect src{u0, rows - v1, u1 - u0, v1 - v0};
  SDL_FRect dst{bl.position.x, static_cast<float>(outputHeight) - tr.position.y, w, hgt};
  // Within a pixel and a half of the texels' own size (glyphs drawn from the
  // atlas of their size), copy unscaled on whole pixels: much faster here.
  if (std::fabs(w - static_cast<float>(src.w)) <= 1.5f && std::fabs(hgt - static_cast<float>(src.h)) <= 1.5f) {
    dst.x = std::round(dst.x + (w - static_cast<float>(src.w)) * 0.5f);
    dst.y = std::round(dst.y + (hgt - static_cast<float>(src.h)) * 0.5f);
    dst.w = static_cast<float>(src.w);
    dst.h = static_cast<float>(src.h);
  }
  if (target_ && CopyDirect(entry, raster, src, dst, bl.color)) return true;
  if (target_) {
    const SmoothCopy::Request smooth{target_,
                                     {entry.texels.data(), entry.width, entry.height,
                                      static_cast<std::size_t>(entry.width) * BytesPerPixel(raster.format()),
                                      raster.format()},
                                     src,
                                     dst,
                                     clip_,
                                     {ToByte(bl.color.r), ToByte(bl.color.g), ToByte(bl.color.b), ToByte(bl.color.a)}};
    if (SmoothCopy::Exact(smooth)) {
      FlushQueued();  // what SDL has queued goes first
      SmoothCopy::Draw(smooth);
      return true;
    }
  }
  SetColorMod(entry.texture, bl.color);
  queued_ = true;
  SDL_RenderCopyF(renderer_, entry.texture, &src, &dst);
  return true;
}

bool SdlRenderer::CopyDirect(const Entry& entry, const Raster& raster, const SDL_Rect& source, const SDL_FRect& dest,
                             const Color& tint) {
  // What SDL's software renderer would draw for SDL_RenderCopyF: nothing
  // for a rectangle outside the output, else the rectangle truncated to
  // whole pixels, sampled nearest when scaled.
  const SDL_FRect output{0.0f, 0.0f, static_cast<float>(target_->w), static_cast<float>(target_->h)};
  if (!SDL_HasIntersectionF(&dest, &output)) return true;
  const SDL_Rect area{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                      static_cast<int>(dest.h)};
  if (area.w != source.w || area.h != source.h) {
    if (raster.filterMode() != FilterMode::Point) return false;
    // A scaled copy that lies within the output but crosses its clip
    // rectangle is cut by SDL with roundings of its own: left to SDL.
    // Where only an area is drawn again, the copy is cut by that area the
    // way the full frame would have drawn it: by its own sampling.
    const SDL_Rect& cut = redrawing_ ? batchClip_ : clip_;
    const bool inOutput = area.x >= 0 && area.y >= 0 && area.x + area.w <= target_->w && area.y + area.h <= target_->h;
    const bool inClip = area.x >= cut.x && area.y >= cut.y && area.x + area.w <= cut.x + cut.w &&
                        area.y + area.h <= cut.y + cut.h;
    if (inOutput && !inClip) return false;
  }
  FlushQueued();  // what SDL has queued goes first
  const SurfaceBlend::Texels texels{entry.texels.data(), entry.width, entry.height,
                                    static_cast<std::size_t>(entry.width) * BytesPerPixel(raster.format()),
                                    raster.format()};
  SurfaceBlend::Copy(target_, area, texels, source, clip_, tint);
  return true;
}

bool SdlRenderer::FillQuad(const Vertex* q, int outputHeight) {
  const Vertex &bl = q[0], &tr = q[2];
  SDL_Rect area;
  if (!FillArea(q, outputHeight, area)) return false;
  const float w = tr.position.x - bl.position.x, hgt = tr.position.y - bl.position.y;
  if (w == 0.0f || hgt == 0.0f) return true;
  if (target_) {
    FlushQueued();
    SurfaceBlend::Fill(target_, area, clip_, bl.color);
    return true;
  }
  const SDL_FRect rect{bl.position.x, static_cast<float>(outputHeight) - tr.position.y, w, hgt};
  const Uint8 a = ToByte(bl.color.a);
  // An opaque fill needs no blending, which is much faster in software.
  SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ToByte(bl.color.r), ToByte(bl.color.g), ToByte(bl.color.b), a);
  queued_ = true;
  SDL_RenderFillRectF(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderer::DrawBatch(const DrawList& list, const DrawList::Batch& batch, Entry* entry, int h) {
  SDL_Texture* texture = entry ? entry->texture : nullptr;
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  const bool upright = exactQuads_;
  auto toSdl = [h, upright](const Vertex& v) {
    return SDL_Vertex{{v.position.x, static_cast<float>(h) - v.position.y},
                      {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                      {v.uv.x, upright ? 1.0f - v.uv.y : v.uv.y}};
  };
  const std::size_t end = batch.firstIndex + batch.indexCount;
  for (std::size_t i = batch.firstIndex; i + 2 < end; i += 3) {
    // Rectangles are far cheaper than triangles for the software renderer.
    if (exactQuads_ && i + 5 < end && IsQuadAt(indices, i)) {
      const uint32_t a = indices[i];
      FlushGeometry(texture);
      if (entry ? CopyQuad(&vertices[a], *entry, *batch.texture, h) : FillQuad(&vertices[a], h)) {
        i += 3;
        continue;
      }
    }
    for (int k = 0; k < 3; ++k) {
      geometryIndices_.push_back(static_cast<int>(geometry_.size()));
      geometry_.push_back(toSdl(vertices[indices[i + k]]));
    }
  }
  FlushGeometry(texture);
  if (texture) SetColorMod(texture, Color::White());
}

void SdlRenderer::SetColorMod(SDL_Texture* texture, const Color& color) {
  const Uint8 r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
  Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
  SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
  SDL_GetTextureAlphaMod(texture, &ca);
  if (cr != r || cg != g || cb != b) SDL_SetTextureColorMod(texture, r, g, b);
  if (ca != a) SDL_SetTextureAlphaMod(texture, a);
}

void SdlRenderer::Present() {
  // The back buffer does not survive a present: the kept frame is copied anew.
  if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace velmora
