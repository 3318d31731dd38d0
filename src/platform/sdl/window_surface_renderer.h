#pragma once

#include <SDL.h>

#include <memory>

#include "platform/render/software_renderer.h"

namespace velmora {

// The renderer of a window without a GPU: frames are drawn by the software
// renderer and shown through the window's own surface, with no texture
// uploads or copies through SDL's renderer in between (the surface is the
// video driver's own framebuffer: under X, shared memory where the server
// offers it). A kept frame is not drawn again; a present copies to the
// surface and sends to the screen only what was drawn since the last
// present (the whole frame after the window was resized or exposed).
class WindowSurfaceRenderer : public Renderer {
 public:
  explicit WindowSurfaceRenderer(SDL_Window* window);
  ~WindowSurfaceRenderer() override;
  WindowSurfaceRenderer(const WindowSurfaceRenderer&) = delete;
  WindowSurfaceRenderer& operator=(const WindowSurfaceRenderer&) = delete;

  int width() const override;
  int height() const override;
  void Submit(const DrawList& list) override;
  void Present() override;
  const RenderStats& stats() const override { return drawer_->stats(); }

  // Draws the next frame in full even when it equals the last one.
  void Forget() { drawer_->Forget(); }
  // The window's size in pixels now.
  void OutputSize(int& width, int& height) const;

 private:
  SDL_Window* window_;
  std::unique_ptr<SoftwareRenderer> drawer_;
  static int WatchEvents(void* renderer, SDL_Event* event);

  // The surface the last present copied to, and whether SDL has made the
  // window's surface anew since (a size change does).
  bool surfaceRenewed_ = true;
  const SDL_Surface* shown_ = nullptr;
  const void* shownPixels_ = nullptr;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
};

}  // namespace velmora
