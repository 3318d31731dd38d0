#include "platform/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/canvas_painter.h"

namespace velmora {

// Draws every frame in the engine's render phase.
class HeadlessBackend::Hooks : public FrameSystem {
 public:
  explicit Hooks(HeadlessBackend& backend) : backend_(backend) {}
  void Render(Engine&) override {
    if (backend_.renderEveryFrame) backend_.RenderNow();
  }

 private:
  HeadlessBackend& backend_;
};

namespace {
SDL_Surface* AsSurface(void* p) { return static_cast<SDL_Surface*>(p); }
}  // namespace

HeadlessBackend::HeadlessBackend(Engine& engine, int width, int height)
    : engine_(engine), width_(width), height_(height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    throw std::runtime_error("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
  // ARGB8888 is the format SDL's software blitters and fills are fastest on.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(std::string("cannot make the frame surface: ") + SDL_GetError());
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  if (!software) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
  }
  surface_ = surface;
  sdlRenderer_ = software;
  renderer_ = std::make_unique<SdlRenderer>(software, surface);
  input_ = std::make_shared<HeadlessInput>();
  input_->SetScreenSize(width, height);
  engine_.input().SetScreenSize(width, height);
  hooks_ = std::make_shared<Hooks>(*this);
  engine_.AddSystem(input_);
  engine_.AddSystem(hooks_);
}

HeadlessBackend::~HeadlessBackend() {
  engine_.RemoveSystem(hooks_.get());
  engine_.RemoveSystem(input_.get());
  renderer_.reset();
  SDL_DestroyRenderer(static_cast<SDL_Renderer*>(sdlRenderer_));
  SDL_FreeSurface(AsSurface(surface_));
}

Renderer& HeadlessBackend::renderer() { return *renderer_; }

void HeadlessBackend::RenderNow() {
  CanvasPainter::Render(engine_, *renderer_);
  ++framesRendered_;
}

RasterPtr HeadlessBackend::ReadFrame() const {
  SDL_Surface* s = AsSurface(surface_);
  auto raster = Raster::Create(width_, height_, PixelFormat::RGBA32);
  auto bytes = raster->MutableRawBytes();
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < height_; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(pixels + static_cast<std::size_t>(height_ - 1 - y) * s->pitch);
    uint8_t* dst = bytes.data() + static_cast<std::size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = src[x];
      dst[x * 4 + 0] = static_cast<uint8_t>(argb >> 16);
      dst[x * 4 + 1] = static_cast<uint8_t>(argb >> 8);
      dst[x * 4 + 2] = static_cast<uint8_t>(argb);
      dst[x * 4 + 3] = static_cast<uint8_t>(argb >> 24);
    }
  }
  return raster;
}

Color HeadlessBackend::PixelAt(int x, int yFromTop) const {
  if (x < 0 || yFromTop < 0 || x >= width_ || yFromTop >= height_) return Color::Clear();
  SDL_Surface* s = AsSurface(surface_);
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                     static_cast<std::size_t>(yFromTop) * s->pitch);
  const uint32_t argb = row[x];
  return {ByteToChannel(static_cast<uint8_t>(argb >> 16)), ByteToChannel(static_cast<uint8_t>(argb >> 8)),
          ByteToChannel(static_cast<uint8_t>(argb)), ByteToChannel(static_cast<uint8_t>(argb >> 24))};
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
  if (IMG_SavePNG(AsSurface(surface_), file.string().c_str()) != 0) {
    if (error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace velmora
