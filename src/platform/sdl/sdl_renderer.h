#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

// Renderer on an SDL_Renderer (window or software surface): one
// SDL_RenderGeometry call per batch; a texture per raster, uploaded when the
// raster's version moved.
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

  SDL_Renderer* renderer_;
  std::unordered_map<const Raster*, Entry> textures_;
  RenderStats stats_;
};

}  // namespace velmora
