#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <random>

#include "platform/sdl/sdl_renderer.h"

namespace velmora::testing {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The same frames drawn by a software SdlRenderer that leaves copies to SDL
// (no surface handed over) and by one that draws onto its surface itself.
struct Screen {
  explicit Screen(bool direct) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<SdlRenderer>(sdl, direct ? surface : nullptr);
  }
  ~Screen() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  uint32_t Pixel(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
  }
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  std::unique_ptr<SdlRenderer> renderer;
};

class SmoothCopyTest : public ::testing::TestWithParam<PixelFormat> {
 protected:
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  // A smoothly filtered raster (as glyph atlases and icons are) of random
  // texels, a third of them clear and a third opaque.
  RasterPtr Picture() {
    auto raster = Raster::Create(Int(2, 24), Int(2, 24), GetParam());
    raster->SetFilterMode(FilterMode::Bilinear);
    for (int y = 0; y < raster->height(); ++y)
      for (int x = 0; x < raster->width(); ++x) {
        const int kind = Int(0, 2);
        const float a = kind == 0 ? 0.0f : kind == 1 ? 1.0f : Real(0.0f, 1.0f);
        raster->SetPixel(x, y, {Real(0, 1), Real(0, 1), Real(0, 1), a});
      }
    raster->Apply();
    return raster;
  }

  // Draws the list on both screens and counts the pixels that differ.
  int Differences(const DrawList& list) {
    Screen sdl(false), direct(true);
    for (Screen* s : {&sdl, &direct}) {
      s->renderer->Submit(list);
      s->renderer->Present();
    }
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (sdl.Pixel(x, y) != direct.Pixel(x, y) && ++count <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": SDL " << sdl.Pixel(x, y) << ", direct "
                        << direct.Pixel(x, y);
    return count;
  }

  std::mt19937 random_{4242};
};

// Glyph-sized and larger copies, shrunk and enlarged, some reaching past the
// screen, under tints that modulate colour, alpha or both.
TEST_P(SmoothCopyTest, ScaledCopiesMatchSdlPixelForPixel) {
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    DrawList list;
    list.SetClearColor({0.3f, 0.6f, 0.2f, 1.0f});
    list.AddRect(nullptr, {20, 10, 90, 70}, {0.9f, 0.1f, 0.4f, 1.0f});  // something to blend over
    for (int k = 0; k < 6; ++k) {
      RasterPtr picture = Picture();
      const float w = Real(1.0f, k < 3 ? 30.0f : 200.0f), h = Real(1.0f, k < 3 ? 30.0f : 160.0f);
      const Rect rect{Real(-40.0f, kWidth), Real(-40.0f, kHeight), w, h};
      const int kind = Int(0, 2);
      const Color tint = kind == 0   ? Color{Real(0, 1), Real(0, 1), Real(0, 1), 1.0f}
                         : kind == 1 ? Color{1.0f, 1.0f, 1.0f, Real(0.05f, 0.95f)}
                                     : Color{Real(0, 1), Real(0, 1), Real(0, 1), Real(0.05f, 0.95f)};
      list.AddRect(picture, rect, tint);
    }
    ASSERT_EQ(Differences(list), 0);
  }
}

// A batch clip that wholly holds the copy changes nothing; one that cuts a
// copy reaching past the screen cuts both alike.
TEST_P(SmoothCopyTest, ClippedCopiesMatchSdl) {
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    DrawList list;
    RasterPtr picture = Picture();
    list.SetClip(Rect{10, 10, 140, 100});
    list.AddRect(picture, {Real(12, 60), Real(12, 40), Real(5, 60), Real(5, 50)}, {0.2f, 0.5f, 0.9f, 0.8f});
    list.AddRect(picture, {Real(-80, -10), Real(-60, -10), Real(200, 300), Real(160, 240)}, {0.8f, 0.4f, 0.1f, 0.7f});
    ASSERT_EQ(Differences(list), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SmoothCopyTest, ::testing::Values(PixelFormat::RGBA32, PixelFormat::ARGB32),
                         [](const auto& info) { return info.param == PixelFormat::RGBA32 ? "RGBA" : "ARGB"; });

}  // namespace
}  // namespace velmora::testing
