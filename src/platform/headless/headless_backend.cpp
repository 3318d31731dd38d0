/*
 * Plugs a windowless screen into the engine as two systems, one feeding input and one drawing in
 * the render phase. A draw paints the UI into the software renderer's pixel buffer, and the
 * read-back methods decode that buffer, so they show the last draw and not later state changes.
 * Resizing replaces the renderer, so a new draw must come before the next read-back.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/render/software_renderer.h"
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
bool Usable(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestScreenSide && height <= kLargestScreenSide;
}
}  // namespace

// Both parts must be consumed to their last character: "540x960" gives 540 and 960, while
// "540x960x2" fails because "x2" is left over. width and height are written only on success, so a
// caller's defaults survive bad text.
bool ParseScreenSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view part, int& out) {
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return !part.empty() && ec == std::errc() && end == part.data() + part.size();
  };
  int w = 0, h = 0;
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h) || !Usable(w, h)) return false;
  width = w;
  height = h;
  return true;
}

HeadlessBackend::HeadlessBackend(Engine& engine, int width, int height) : engine_(engine) {
  input_ = std::make_shared<HeadlessInput>();
  // Needs input_ to exist already, as Resize hands it the size. A refused size throws here, before
  // anything is registered with the engine.
  Resize(width, height);
  hooks_ = std::make_shared<Hooks>(*this);
  engine_.AddSystem(input_);
  engine_.AddSystem(hooks_);
}

HeadlessBackend::~HeadlessBackend() {
  // The hooks hold a plain reference to this backend, so they must leave the engine before it is
  // gone.
  engine_.RemoveSystem(hooks_.get());
  engine_.RemoveSystem(input_.get());
}

Renderer& HeadlessBackend::renderer() { return *renderer_; }

void HeadlessBackend::Resize(int width, int height) {
  // Checked before any member changes, so a refused size leaves the old screen intact.
  if (!Usable(width, height))
    throw std::runtime_error("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
  width_ = width;
  height_ = height;
  renderer_ = std::make_unique<SoftwareRenderer>(width, height);
  // Both are told: input_ writes its own size into the engine's input state every frame and would
  // bring the old one back, while the direct call makes the new size visible before that.
  input_->SetScreenSize(width, height);
  engine_.input().SetScreenSize(width, height);
}

void HeadlessBackend::RenderNow() {
  CanvasPainter::Render(engine_, *renderer_);
  ++framesRendered_;
}

RasterPtr HeadlessBackend::ReadFrame() const {
  auto raster = Raster::Create(width_, height_, PixelFormat::RGBA32);
  auto bytes = raster->MutableRawBytes();
  const std::vector<uint32_t>& pixels = renderer_->pixels();
  for (int y = 0; y < height_; ++y) {
    // The renderer stores the top row first and the raster the bottom row first, so rows are
    // flipped: at height 960, raster row 0 comes from renderer row 959.
    const uint32_t* src = pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * width_;
    uint8_t* dst = bytes.data() + static_cast<std::size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = src[x];
      // A pixel is packed with alpha in the highest byte: 0xFF102030 becomes the bytes 10 20 30
      // FF.
      dst[x * 4 + 0] = static_cast<uint8_t>(argb >> 16);
      dst[x * 4 + 1] = static_cast<uint8_t>(argb >> 8);
      dst[x * 4 + 2] = static_cast<uint8_t>(argb);
      dst[x * 4 + 3] = static_cast<uint8_t>(argb >> 24);
    }
  }
  return raster;
}

Color HeadlessBackend::PixelAt(int x, int yFromTop) const {
  // Outside the screen the answer is a clear colour, not a read past the buffer.
  if (x < 0 || yFromTop < 0 || x >= width_ || yFromTop >= height_) return Color::Clear();
  const uint32_t argb = renderer_->pixels()[static_cast<std::size_t>(yFromTop) * width_ + x];
  return {ByteToChannel(static_cast<uint8_t>(argb >> 16)), ByteToChannel(static_cast<uint8_t>(argb >> 8)),
          ByteToChannel(static_cast<uint8_t>(argb)), ByteToChannel(static_cast<uint8_t>(argb >> 24))};
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
  const std::vector<uint8_t> png = ImageCodec::EncodePng(*ReadFrame());
  // An empty failure text means success; nothing is written when encoding gave no bytes.
  const std::string failure = png.empty() ? "the frame could not be encoded" : Files::WriteOutputFile(file, png);
  if (!failure.empty()) {
    if (error) *error = "cannot write " + file.string() + ": " + failure;
    return false;
  }
  return true;
}

}  // namespace velmora
