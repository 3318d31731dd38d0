#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "platform/render/frame_record.h"
#include "platform/render/renderer.h"


namespace velmora {

// Renderer on an SDL_Renderer (window or software surface): one
// SDL_RenderGeometry call per batch; a texture per raster, uploaded when the
// raster's version moved. SDL's software renderer maps texture coordinates
// of triangles onto one texel too few and fills triangles slowly, so there
// axis-aligned quads are drawn as rectangles instead: copies for textured
// ones (pictures, glyphs; texel-exact) and fills for plain ones.
//
// A frame equal to the last drawn one is not drawn again where the output
// keeps its pixels: a surface keeps them by itself; a window's back buffer
// does not survive a present, so where the renderer supports target
// textures, frames are drawn into a texture of the output's size that every
// Present copies to the window.
class SdlRenderer : public Renderer {
 public:
  // Does not own the SDL renderer. `target`: the surface a software renderer
  // draws on, for direct fills and copies of the busiest cases.
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  ~SdlRenderer() override;

  int width() const override;
  int height() const override;
  void Submit(const DrawList& list) override;
  void Present() override;
  const RenderStats& stats() const override { return stats_; }

  // The drawn pixels are gone (SDL lost its render targets, or the whole
  // device with its textures): the next frame is drawn in full.
  void OutputLost(bool texturesLost);

 private:
  struct Entry {
    std::weak_ptr<const Raster> raster;
    SDL_Texture* texture = nullptr;
    uint64_t version = ~0ull;
    int width = 0;
    int height = 0;
    int format = 0;
    // Software renderer: the uploaded texels, rows top-down, which direct
    // copies read (what was applied, not later unapplied writes).
    std::vector<uint8_t> texels;
  };
  Entry* TextureFor(const std::shared_ptr<const Raster>& raster);
  void DropDeadTextures();
  void DropAllTextures();
  bool PrepareFrameTexture(int width, int height);
  bool OpaqueFillCoversOutput(const DrawList& list, int width, int height) const;
  void DrawBatch(const DrawList& list, const DrawList::Batch& batch, Entry* entry, int outputHeight);
  void FlushGeometry(SDL_Texture* texture);
  void FlushQueued();
  bool CopyQuad(const Vertex* q, Entry& entry, const Raster& raster, int outputHeight);
  bool CopyDirect(const Entry& entry, const Raster& raster, const SDL_Rect& source, const SDL_FRect& dest,
                  const Color& tint);
  bool FillQuad(const Vertex* q, int outputHeight);
  void SetColorMod(SDL_Texture* texture, const Color& color);

  SDL_Renderer* renderer_;
  SDL_Surface* target_ = nullptr;  // set when it can be drawn on directly
  SDL_Rect clip_{};                // of the current batch, in surface pixels
  SDL_Rect batchClip_{};           // the batch's own clip, before a redrawn area cuts it
  bool redrawing_ = false;         // only an area of the kept frame is drawn again
  bool queued_ = false;            // SDL holds drawing not yet done
  bool exactQuads_ = false;  // copy textured quads as rectangles (software renderer)
  bool keepsOutput_ = false;       // the output holds the last drawn frame's pixels
  bool targetTextures_ = false;    // the renderer can draw into textures
  SDL_Texture* frame_ = nullptr;   // window frames are drawn here and copied on Present
  FrameRecord lastDrawn_;
  RenderStats lastDrawnStats_;
  std::vector<SDL_Vertex> geometry_;
  std::vector<int> geometryIndices_;
  std::unordered_map<const Raster*, Entry> textures_;
  RenderStats stats_;
};

}  // namespace velmora
