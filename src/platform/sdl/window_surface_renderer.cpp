#include "platform/sdl/window_surface_renderer.h"

#include <algorithm>
#include <cstring>

namespace velmora {

WindowSurfaceRenderer::WindowSurfaceRenderer(SDL_Window* window) : window_(window) {
  int w = 1, h = 1;
  OutputSize(w, h);
  drawer_ = std::make_unique<SoftwareRenderer>(w, h);
}

void WindowSurfaceRenderer::OutputSize(int& width, int& height) const {
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  width = std::max(width, 1);
  height = std::max(height, 1);
}

int WindowSurfaceRenderer::width() const { return drawer_->width(); }
int WindowSurfaceRenderer::height() const { return drawer_->height(); }

void WindowSurfaceRenderer::Submit(const DrawList& list) {
  int w = 1, h = 1;
  OutputSize(w, h);
  // A resized window gets a renderer of its new size (drawn in full).
  if (w != drawer_->width() || h != drawer_->height()) drawer_ = std::make_unique<SoftwareRenderer>(w, h);
  drawer_->Submit(list);
}

void WindowSurfaceRenderer::Present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int w = std::min(surface->w, drawer_->width()), h = std::min(surface->h, drawer_->height());
  const uint32_t* source = drawer_->pixels().data();
  const int sourcePitch = drawer_->width() * 4;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                  source + static_cast<std::size_t>(y) * drawer_->width(), static_cast<std::size_t>(w) * 4);
  } else {
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, source, sourcePitch, format, surface->pixels, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace velmora
