#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "platform/render/renderer.h"


namespace velmora {

// Renderer on an SDL_Renderer (window or software surface): one
// SDL_RenderGeometry call per batch; a texture per raster, uploaded when the
// raster's version moved. SDL's software renderer maps texture coordinates
// of triangles onto one texel too few and fills triangles slowly, so there
// axis-aligned quads are drawn as rectangles instead: copies for textured
// ones (pictures, glyphs; texel-exact) and fills for plain ones.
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

 private:
  struct Entry {
    std::weak_ptr<const Raster> raster;
    SDL_Texture* texture = nullptr;
    uint64_t version = ~0ull;
    int width = 0;
    int height = 0;
    int format = 0;
  };
  SDL_Texture* TextureFor(const std::shared_ptr<const Raster>& raster);
  void DropDeadTextures();
  void DrawBatch(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture, int outputHeight);
  void FlushGeometry(SDL_Texture* texture);
  void FlushQueued();
  bool CopyQuad(const Vertex* q, SDL_Texture* texture, const Raster& raster, int outputHeight);
  bool FillQuad(const Vertex* q, int outputHeight);
  void SetColorMod(SDL_Texture* texture, const Color& color);

  SDL_Renderer* renderer_;
  SDL_Surface* target_ = nullptr;  // set when it can be drawn on directly
  SDL_Rect clip_{};                // of the current batch, in surface pixels
  bool queued_ = false;            // SDL holds drawing not yet done
  bool exactQuads_ = false;  // copy textured quads as rectangles (software renderer)
  std::vector<SDL_Vertex> geometry_;
  std::vector<int> geometryIndices_;
  std::vector<uint8_t> flipped_;
  std::unordered_map<const Raster*, Entry> textures_;
  RenderStats stats_;
};

}  // namespace velmora
