#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/raster.h"
#include "platform/render/renderer.h"

namespace velmora::testing {

// A hidden 200 x 100 window of SDL's video driver (the dummy driver, as the
// tests run) for the tests of the window's renderers, and the frame they
// show: red on the left half, a blue 4 x 4 picture on the right half, white
// behind. A derived fixture releases what draws into the window before
// this TearDown destroys it.
class HiddenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("frames", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    picture->Fill({0, 0, 1, 1});
    picture->Apply();
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  DrawList Frame() const {
    DrawList list;
    list.SetClearColor({1, 1, 1, 1});
    list.AddRect(nullptr, {0, 0, 100, 100}, {1, 0, 0, 1});
    list.AddRect(picture, {100, 0, 100, 100}, Color::White());
    return list;
  }

  SDL_Window* window = nullptr;
  RasterPtr picture = Raster::Create(4, 4);
};

}  // namespace velmora::testing
