#include "platform/sdl/window_surface_renderer.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

WindowSurfaceRenderer::WindowSurfaceRenderer(SDL_Window* window) : window_(window) {
  // SDL would show the window's surface through a texture of its own
  // renderer where one is available: on a machine without a GPU that is
  // OpenGL drawn by Mesa on the CPU, about 9 ms a frame under X. The video
  // driver's own framebuffer (under X, shared memory where the server
  // offers it) shows a whole 1080 x 1920 frame in well under one.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = 1, h = 1;
  OutputSize(w, h);
  drawer_ = std::make_unique<SoftwareRenderer>(w, h);
  SDL_AddEventWatch(WatchEvents, this);
}

WindowSurfaceRenderer::~WindowSurfaceRenderer() { SDL_DelEventWatch(WatchEvents, this); }

int WindowSurfaceRenderer::WatchEvents(void* renderer, SDL_Event* event) {
  auto* self = static_cast<WindowSurfaceRenderer*>(renderer);
  // A new surface, or a window shown again whose pixels the X server may
  // have dropped, gets the whole frame.
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(self->window_) &&
      (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_EXPOSED ||
       event->window.event == SDL_WINDOWEVENT_SHOWN || event->window.event == SDL_WINDOWEVENT_RESTORED))
    self->surfaceRenewed_ = true;
  return 1;
}

void WindowSurfaceRenderer::OutputSize(int& width, int& height) const {
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  // A window reporting zero size still gets a buffer of at least one pixel.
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
  // The surface keeps what was copied to it: only what was drawn since goes
  // over, unless the surface is a new one.
  PixelBox changed = drawer_->TakeDrawnArea();
  if (surfaceRenewed_ || surface != shown_ || surface->pixels != shownPixels_ || surface->w != shownWidth_ ||
      surface->h != shownHeight_) {
    changed = {0, 0, drawer_->width(), drawer_->height()};
    surfaceRenewed_ = false;
    shown_ = surface;
    shownPixels_ = surface->pixels;
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
  }
  changed = changed.Intersect({0, 0, std::min(surface->w, drawer_->width()), std::min(surface->h, drawer_->height())});
  if (!changed.empty()) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* out = static_cast<uint8_t*>(surface->pixels);
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
      drawer_->CopyArea(changed, out, static_cast<std::size_t>(surface->pitch));
    } else {
      const std::size_t sourcePitch = static_cast<std::size_t>(drawer_->width()) * 4;
      const uint32_t* source =
          drawer_->pixels().data() + static_cast<std::size_t>(changed.y0) * drawer_->width() + changed.x0;
      SDL_ConvertPixels(changed.x1 - changed.x0, changed.y1 - changed.y0, SDL_PIXELFORMAT_ARGB8888, source,
                        static_cast<int>(sourcePitch), format,
                        out + static_cast<std::size_t>(changed.y0) * surface->pitch +
                            static_cast<std::size_t>(changed.x0) * surface->format->BytesPerPixel,
                        surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // Only what changed goes to the screen; a kept frame sends nothing.
    const SDL_Rect rect{changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

}  // namespace velmora
