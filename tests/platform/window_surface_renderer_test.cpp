#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/window_surface_renderer.h"

namespace velmora::testing {
namespace {

// A window without a GPU shows the software renderer's frames through its
// surface; each present copies only what was drawn since the last one.
class WindowSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("surface", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    drawer = std::make_unique<WindowSurfaceRenderer>(window);
    picture->Fill({0, 0, 1, 1});
    picture->Apply();
  }
  void TearDown() override {
    drawer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Red on the left half, the picture (4 x 4, blue) on the right half.
  DrawList Frame() const {
    DrawList list;
    list.SetClearColor({1, 1, 1, 1});
    list.AddRect(nullptr, {0, 0, 100, 100}, {1, 0, 0, 1});
    list.AddRect(picture, {100, 0, 100, 100}, Color::White());
    return list;
  }
  void Show(const DrawList& list) {
    drawer->Submit(list);
    drawer->Present();
  }
  // The surface's pixel at (x, y from the top), as 0xRRGGBB.
  uint32_t& Shown(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x];
  }
  uint32_t Rgb(int x, int y) const { return Shown(x, y) & 0xFFFFFFu; }

  SDL_Window* window = nullptr;
  std::unique_ptr<WindowSurfaceRenderer> drawer;
  RasterPtr picture = Raster::Create(4, 4);
};

TEST_F(WindowSurfaceTest, AFrameIsCopiedToTheSurface) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888)
    GTEST_SKIP() << "this video driver's surface is not 32-bit RGB";
  Show(Frame());
  EXPECT_EQ(Rgb(50, 50), 0xFF0000u);
  EXPECT_EQ(Rgb(150, 50), 0x0000FFu);
}

TEST_F(WindowSurfaceTest, AKeptFrameCopiesNothingAndAPartlyChangedOneOnlyItsChange) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888)
    GTEST_SKIP() << "this video driver's surface is not 32-bit RGB";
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
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888)
    GTEST_SKIP() << "this video driver's surface is not 32-bit RGB";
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
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888)
    GTEST_SKIP() << "this video driver's surface is not 32-bit RGB";
  Show(Frame());
  EXPECT_EQ(Rgb(50, 70), 0xFF0000u);
  EXPECT_EQ(Rgb(230, 5), 0xFFFFFFu);  // the clear colour beyond the quads
  // A present without a new frame still shows it on a surface made anew.
  SDL_SetWindowSize(window, 200, 100);
  SDL_SetWindowSize(window, 240, 120);
  surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  Shown(50, 70) = 0;
  drawer->Present();
  EXPECT_EQ(Rgb(50, 70), 0xFF0000u);
}

}  // namespace
}  // namespace velmora::testing
