#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

namespace velmora::testing {

// Two ARGB8888 surfaces with the same random pixels: SDL's own software
// renderer draws onto `sdl`, the code under test onto `own`, and the
// surfaces are then compared pixel for pixel.
class SdlReference : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override {
    sdl_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    own_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(sdl_ && own_);
    renderer_ = SDL_CreateSoftwareRenderer(sdl_);
    ASSERT_NE(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(sdl_);
    SDL_FreeSurface(own_);
  }

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  // Alpha 0 and 255 often, anything between otherwise.
  Uint8 Alpha() { return static_cast<Uint8>(Int(0, 2) == 0 ? 255 : Int(0, 3) == 0 ? 0 : Int(1, 254)); }

  // The same random background in both surfaces, translucent in places.
  void RandomBackground() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t alpha = Int(0, 3) != 0 ? 255u : static_cast<uint32_t>(Int(0, 255));
        const uint32_t p = (alpha << 24) | static_cast<uint32_t>(Int(0, 0xFFFFFF));
        Pixel(sdl_, x, y) = p;
        Pixel(own_, x, y) = p;
      }
  }

  static uint32_t& Pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch)[x];
  }

  // Pixels that differ between the two surfaces (the first few are reported).
  int Differences() {
    SDL_RenderFlush(renderer_);
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t a = Pixel(sdl_, x, y), b = Pixel(own_, x, y);
        if (a == b) continue;
        if (++count <= 3) ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": SDL " << a << ", ours " << b;
      }
    return count;
  }

  std::mt19937 random_{12345};
  SDL_Surface* sdl_ = nullptr;
  SDL_Surface* own_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace velmora::testing
