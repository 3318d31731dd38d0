#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/sdl_renderer.h"
#include "tests/platform/hidden_window.h"

namespace velmora::testing {
namespace {

// A window's renderer (SDL's dummy video driver, as the tests run): its back
// buffer is not kept across a present, so a kept frame must be shown again
// from the frame texture.
class WindowFrameTest : public HiddenWindowTest {
 protected:
  void SetUp() override {
    HiddenWindowTest::SetUp();
    if (HasFatalFailure()) return;
    sdl = SDL_CreateRenderer(window, -1, 0);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    drawer = std::make_unique<SdlRenderer>(sdl);
  }
  void TearDown() override {
    drawer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    HiddenWindowTest::TearDown();
  }
  // What the window shows at (x, y from the top), as 0xRRGGBB.
  uint32_t Shown(int x, int y) const {
    uint32_t pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    return pixel & 0xFFFFFF;
  }
  void Show(const DrawList& list) {
    drawer->Submit(list);
    drawer->Present();
  }

  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
};

TEST_F(WindowFrameTest, AKeptFrameIsShownAgainAfterTheBackBufferWasLost) {
  Show(Frame());
  EXPECT_FALSE(drawer->stats().reused);
  EXPECT_EQ(Shown(50, 50), 0xFF0000u);
  drawer->Submit(Frame());
  EXPECT_TRUE(drawer->stats().reused);
  // Whatever the back buffer holds after a present, the kept frame replaces it.
  SDL_SetRenderDrawColor(sdl, 0, 255, 0, 255);
  SDL_RenderClear(sdl);
  drawer->Present();
  EXPECT_EQ(Shown(50, 50), 0xFF0000u);
  EXPECT_EQ(Shown(150, 50), 0x0000FFu);
}

TEST_F(WindowFrameTest, ANewOutputSizeDrawsTheFrameAgain) {
  Show(Frame());
  SDL_SetWindowSize(window, 240, 120);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  if (w != 240) GTEST_SKIP() << "this video driver keeps the output size";
  Show(Frame());
  EXPECT_FALSE(drawer->stats().reused);
  EXPECT_EQ(Shown(50, 70), 0xFF0000u);
  EXPECT_EQ(Shown(230, 5), 0xFFFFFFu);
}

TEST_F(WindowFrameTest, LostPixelsOrTexturesAreDrawnAndUploadedAgain) {
  Show(Frame());
  drawer->OutputLost(false);
  Show(Frame());
  EXPECT_FALSE(drawer->stats().reused);
  EXPECT_EQ(drawer->stats().textureUploads, 0);
  drawer->OutputLost(true);
  Show(Frame());
  EXPECT_FALSE(drawer->stats().reused);
  EXPECT_EQ(drawer->stats().textureUploads, 1);
  EXPECT_EQ(Shown(150, 50), 0x0000FFu);
  Show(Frame());
  EXPECT_TRUE(drawer->stats().reused);
}

}  // namespace
}  // namespace velmora::testing
