// Frames at 1080 x 1920 through the renderers of a window. Without a GPU
// the software renderer draws them (alone, as the headless backend does,
// and shown through the window's surface). With a GPU, SdlRenderer keeps a
// frame equal to the last one in its frame texture and copies it at every
// present; a frame drawn anew goes into the texture first. Run it under
// SDL's "dummy" video driver when there is no display: SdlRenderer then
// draws through SDL's own software renderer, which the game never uses
// (a window without a GPU draws with the software renderer).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <utility>

#include "platform/render/band_workers.h"
#include "platform/render/software_renderer.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/window_surface_renderer.h"

namespace velmora {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A picture enlarged over the screen, panels, and rows of glyph-sized quads;
// `parts` leaves out the later ones (1: the picture only, 2: and the panels).
DrawList TypicalFrame(const RasterPtr& picture, const RasterPtr& glyphs, int parts = 3) {
  DrawList list;
  list.SetClearColor({0.96f, 0.96f, 0.97f, 1});
  if (parts >= 1) list.AddRect(picture, {20, 400, 1040, 1040}, Color::White());
  if (parts >= 2)
    for (int i = 0; i < 6; ++i) list.AddRect(nullptr, {40.0f + 170 * i, 60, 150, 150}, {0.3f, 0.5f, 0.9f, 0.8f});
  for (int row = 0; row < (parts >= 3 ? 50 : 0); ++row)
    for (int col = 0; col < 40; ++col)
      list.AddRect(glyphs, {30.0f + 25 * col, 1500.0f + 8 * row, 16, 24}, {0.1f, 0.1f, 0.1f, 1},
                   {(col % 8) / 8.0f, 0}, {(col % 8 + 1) / 8.0f, 1});
  return list;
}

struct WindowRun {
  WindowRun() {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl) drawer = std::make_unique<SdlRenderer>(sdl);
    picture->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) picture->SetPixel(x, y, {x / 48.0f, y / 48.0f, 0.5f, (x + y) % 3 ? 1.0f : 0.4f});
    picture->Apply();
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 128; ++x) glyphs->SetPixel(x, y, {1, 1, 1, (x * 7 + y * 3) % 5 / 4.0f});
    glyphs->Apply();
  }
  ~WindowRun() {
    drawer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::string Name() const {
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0) return "none";
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) return std::string(info.name) + " (SDL's own, not used by the game)";
    return info.name;
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
  RasterPtr picture = Raster::Create(48, 48);
  RasterPtr glyphs = Raster::Create(128, 24);
};

void WindowFrames(benchmark::State& state, bool drawAnew) {
  WindowRun run;
  if (!run.drawer) {
    state.SkipWithError("no window renderer");
    return;
  }
  const DrawList list = TypicalFrame(run.picture, run.glyphs);
  int reused = 0;
  for (auto _ : state) {
    if (drawAnew) run.drawer->OutputLost(false);
    run.drawer->Submit(list);
    run.drawer->Present();
    reused += run.drawer->stats().reused ? 1 : 0;
  }
  state.SetLabel(run.Name());
  state.counters["reused"] = static_cast<double>(reused) / static_cast<double>(state.iterations());
}

// The same frame drawn anew by the software renderer: alone (the headless
// backend) and shown through a window's surface (a window without a GPU).
void BM_SoftwareFrameDrawnAnew(benchmark::State& state) {
  WindowRun run;
  SoftwareRenderer drawer(kWidth, kHeight);
  const DrawList list = TypicalFrame(run.picture, run.glyphs, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    drawer.Forget();
    drawer.Submit(list);
    benchmark::DoNotOptimize(drawer.pixels().data());
  }
}
// 0: the clear only, 1: and the picture, 2: and the panels, 3: the whole frame.
BENCHMARK(BM_SoftwareFrameDrawnAnew)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The whole frame drawn by the calling thread alone, as on a single core.
void BM_SoftwareFrameDrawnAnewByOneThread(benchmark::State& state) {
  BandWorkers::SetThreads(1);
  BM_SoftwareFrameDrawnAnew(state);
  BandWorkers::SetThreads(0);
}
BENCHMARK(BM_SoftwareFrameDrawnAnewByOneThread)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WindowSurfaceFrameDrawnAnew(benchmark::State& state) {
  WindowRun run;
  if (!run.window) {
    state.SkipWithError("no window");
    return;
  }
  if (run.sdl) SDL_DestroyRenderer(std::exchange(run.sdl, nullptr));  // the surface and a renderer exclude each other
  run.drawer.reset();
  WindowSurfaceRenderer drawer(run.window);
  const DrawList list = TypicalFrame(run.picture, run.glyphs);
  for (auto _ : state) {
    drawer.Submit(list);
    drawer.Present();
    // Every frame drawn anew: the next list differs from the last one.
    state.PauseTiming();
    drawer.Forget();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowSurfaceFrameDrawnAnew)->Unit(benchmark::kMillisecond);

// The present alone of a frame drawn anew: the whole frame goes to the
// window (under X, through the X server).
void BM_WindowSurfacePresentDrawnFrame(benchmark::State& state) {
  WindowRun run;
  if (!run.window) {
    state.SkipWithError("no window");
    return;
  }
  if (run.sdl) SDL_DestroyRenderer(std::exchange(run.sdl, nullptr));
  run.drawer.reset();
  WindowSurfaceRenderer drawer(run.window);
  const DrawList list = TypicalFrame(run.picture, run.glyphs);
  for (auto _ : state) {
    state.PauseTiming();
    drawer.Forget();
    drawer.Submit(list);
    state.ResumeTiming();
    drawer.Present();
  }
  state.SetLabel(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
  state.counters["threads"] = BandWorkers::Threads();
}
BENCHMARK(BM_WindowSurfacePresentDrawnFrame)->Unit(benchmark::kMillisecond);

void BM_WindowFrameKept(benchmark::State& state) { WindowFrames(state, false); }
BENCHMARK(BM_WindowFrameKept)->Unit(benchmark::kMillisecond);
void BM_WindowFrameDrawnAnew(benchmark::State& state) { WindowFrames(state, true); }
BENCHMARK(BM_WindowFrameDrawnAnew)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
