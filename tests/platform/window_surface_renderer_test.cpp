#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/window_surface_renderer.h"
#include "tests/platform/hidden_window.h"

namespace velmora::testing {
namespace {

// A window without a GPU shows the software renderer's frames through its
// surface; each present copies only what was drawn since the last one.
class WindowSurfaceTest : public HiddenWindowTest {
 protected:
  void SetUp() override {
    HiddenWindowTest::SetUp();
    if (HasFatalFailure()) return;
    drawer = std::make_unique<WindowSurfaceRenderer>(window);
  }
  void TearDown() override {
    drawer.reset();
    HiddenWindowTest::TearDown();
  }
  void Show(const DrawList& list) {
    drawer->Submit(list);
    drawer->Present();
  }
  // Whether the window's surface is 32-bit RGB, which the pixel checks read.
  bool RgbSurface() const {
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    return surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                       surface->format->format == SDL_PIXELFORMAT_RGB888);
  }
  // The surface's pixel at (x, y from the top), as 0xRRGGBB.
  uint32_t& Shown(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x];
  }
  uint32_t Rgb(int x, int y) const { return Shown(x, y) & 0xFFFFFFu; }

  static constexpr const char* kNotRgb = "this video driver's surface is not 32-bit RGB";
  std::unique_ptr<WindowSurfaceRenderer> drawer;
};

TEST_F(WindowSurfaceTest, AFrameIsCopiedToTheSurface) {
  if (!RgbSurface()) GTEST_SKIP() << kNotRgb;
  Show(Frame());
  EXPECT_EQ(Rgb(50, 50), 0xFF0000u);
  EXPECT_EQ(Rgb(150, 50), 0x0000FFu);
}

TEST_F(WindowSurfaceTest, AKeptFrameCopiesNothingAndAPartlyChangedOneOnlyItsChange) {
  if (!RgbSurface()) GTEST_SKIP() << kNotRgb;
  Show(Frame());
  // Marks on the surface stand for pixels a copy would write again.
  Shown(10, 10) = 0x00FF00u;
  Shown(190, 90) = 0x00FF00u;
  Show(Frame());
  EXPECT_TRUE(drawer->stats().reused);
  EXPECT_EQ(Rgb(10, 10), 0x00FF00u) << "a kept frame is not copied again";
  // One texel of the picture changes: its top-left one, on screen (100..125, 0..25).
  picture->SetPixel(0, 3, {1, 1, 0, 1});
  picture->ApplyArea({0, 3, 1, 1});
  Show(Frame());
  EXPECT_TRUE(drawer->stats().partial);
  EXPECT_EQ(Rgb(110, 10), 0xFFFF00u) << "the change is shown";
  EXPECT_EQ(Rgb(10, 10), 0x00FF00u) << "far from the change nothing is copied";
  EXPECT_EQ(Rgb(190, 90), 0x00FF00u);
  // Drawn anew, the whole frame goes over.
  drawer->Forget();
  Show(Frame());
  EXPECT_EQ(Rgb(10, 10), 0xFF0000u);
  EXPECT_EQ(Rgb(190, 90), 0x0000FFu);
}

// A window shown again (uncovered, restored) may have lost its pixels on
// the X server: the next present sends the whole frame, drawn or kept.
TEST_F(WindowSurfaceTest, AnExposedWindowGetsTheWholeFrameAgain) {
  if (!RgbSurface()) GTEST_SKIP() << kNotRgb;
  Show(Frame());
  Shown(10, 10) = 0x00FF00u;
  drawer->Present();
  EXPECT_EQ(Rgb(10, 10), 0x00FF00u) << "nothing new was drawn";
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window);
  ASSERT_EQ(SDL_PushEvent(&exposed), 1) << SDL_GetError();
  drawer->Present();
  EXPECT_EQ(Rgb(10, 10), 0xFF0000u);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The surface is the video driver's own framebuffer, not a texture of
// SDL's renderer (OpenGL on the CPU where there is no GPU).
TEST_F(WindowSurfaceTest, TheSurfaceIsTheVideoDriversOwn) {
  const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  ASSERT_NE(hint, nullptr);
  EXPECT_STREQ(hint, "0");
}

TEST_F(WindowSurfaceTest, ANewSurfaceAfterAResizeGetsTheWholeFrame) {
  Show(Frame());
  SDL_SetWindowSize(window, 240, 120);
  int w = 0, h = 0;
  drawer->OutputSize(w, h);
  if (w != 240) GTEST_SKIP() << "this video driver keeps the window size";
  if (!RgbSurface()) GTEST_SKIP() << kNotRgb;
  Show(Frame());
  EXPECT_EQ(Rgb(50, 70), 0xFF0000u);
  EXPECT_EQ(Rgb(230, 5), 0xFFFFFFu);  // the clear colour beyond the quads
  // A present without a new frame still shows it on a surface made anew.
  SDL_SetWindowSize(window, 200, 100);
  SDL_SetWindowSize(window, 240, 120);
  ASSERT_TRUE(RgbSurface()) << "the surface made anew";
  Shown(50, 70) = 0;
  drawer->Present();
  EXPECT_EQ(Rgb(50, 70), 0xFF0000u);
}

}  // namespace
}  // namespace velmora::testing
