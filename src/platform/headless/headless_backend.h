#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "platform/headless/headless_input.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

namespace velmora {

class SoftwareRenderer;

// The largest screen side a headless run draws: a 4096 x 4096 frame takes
// 64 MiB, which a screenshot encodes in well under a second.
inline constexpr int kLargestScreenSide = 4096;
// Reads a screen size "WxH" (each 1 to kLargestScreenSide), as --screen and
// the script's screen command give it.
bool ParseScreenSize(std::string_view text, int& width, int& height);

// Runs the engine without a window: every frame's UI is drawn by the
// software renderer into pixels of the screen size, so frames can be read
// back and saved as PNG. Installs itself (input and render hooks) on the
// engine and removes itself when destroyed.
class HeadlessBackend {
 public:
  // Screen of width x height pixels (1 to kLargestScreenSide each). Throws
  // std::runtime_error for another size.
  HeadlessBackend(Engine& engine, int width = 540, int height = 960);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Engine& engine() { return engine_; }
  // Draw in every frame's render phase (tests that never look can turn it off).
  bool renderEveryFrame = true;
  HeadlessInput& input() { return *input_; }
  Renderer& renderer();
  int width() const { return width_; }
  int height() const { return height_; }
  // Gives the screen a new size from the next frame on, as a resized (or
  // turned) window does; the last frame's pixels are gone. Throws
  // std::runtime_error for a size the constructor refuses.
  void Resize(int width, int height);

  // Draws the current state now (without stepping a frame).
  void RenderNow();
  // Frames rendered so far (by the engine's render phase or RenderNow).
  int framesRendered() const { return framesRendered_; }

  // The last rendered frame as an RGBA raster (row 0 = bottom row of the screen).
  RasterPtr ReadFrame() const;
  // One pixel of the last frame, (x, y) counted from the top-left corner as in a screenshot.
  Color PixelAt(int x, int yFromTop) const;
  // Saves the last frame as PNG; on failure returns false and sets *error.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) const;

 private:
  class Hooks;
  Engine& engine_;
  int width_;
  int height_;
  std::shared_ptr<HeadlessInput> input_;
  std::shared_ptr<Hooks> hooks_;
  std::unique_ptr<SoftwareRenderer> renderer_;
  int framesRendered_ = 0;
};

}  // namespace velmora
