#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "platform/render/frame_record.h"
#include "platform/render/renderer.h"


namespace velmora {

// Renderer on an SDL_Renderer that draws on a GPU: one SDL_RenderGeometry
// call per batch; a texture per raster, uploaded when the raster's version
// moved.
//
// A window's back buffer does not survive a present, so where the renderer
// supports target textures, frames are drawn into a texture of the output's
// size that every Present copies to the window; a frame equal to the last
// drawn one is then not drawn again, and one that differs only in what some
// rasters hold is drawn again only where they show.
class SdlRenderer : public Renderer {
 public:
  // Does not own the SDL renderer.
  explicit SdlRenderer(SDL_Renderer* renderer);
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
  };
  Entry* TextureFor(const std::shared_ptr<const Raster>& raster);
  void DropDeadTextures();
  void DropAllTextures();
  bool PrepareFrameTexture(int width, int height);
  void DrawBatch(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture, int outputHeight);

  SDL_Renderer* renderer_;
  bool targetTextures_ = false;   // the renderer can draw into textures
  SDL_Texture* frame_ = nullptr;  // window frames are drawn here and copied on Present
  FrameRecord lastDrawn_;
  RenderStats lastDrawnStats_;
  std::vector<SDL_Vertex> geometry_;
  std::vector<int> geometryIndices_;
  std::unordered_map<const Raster*, Entry> textures_;
  RenderStats stats_;
};

}  // namespace velmora
