// Frame cost of the menu scene with the on-screen log holding 200 lines, at
// 1080 x 1920 in the headless backend (software rendering onto a surface).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_runner.h"
#include "app/scenes/scenes.h"
#include "frame/debug_screen.h"
#include "platform/core/log.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_painter.h"
#include "platform/ui/text.h"

namespace velmora {
namespace {

struct MenuWithLog {
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;

  explicit MenuWithLog(int lineCount) {
    SetUpGameEngine(engine, SceneOptions{.debugOverlay = true});
    backend = std::make_unique<HeadlessBackend>(engine, 1080, 1920);
    engine.Boot(kSplashScene);
    for (int i = 0; i < 600 && engine.activeScene().name() != kMenuScene; ++i) engine.Step(1.0f / 60.0f);
    Log::SetEcho(Log::Echo::None);
    for (int i = 0; i < lineCount; ++i) {
      const std::string text =
          "Loaded picture " + std::to_string(i * 7) + " of the catalogue in " + std::to_string(3 + i % 9) + " ms";
      if (i % 5 == 0)
        Log::Error(text);
      else
        Log::Info(text);
    }
    Log::SetEcho(Log::Echo::Warnings);
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);
  }
  int lines() const { return static_cast<int>(DebugScreen::Instance()->content->childCount()); }
};

// One whole frame: input, per-frame steps, layout, draw list and pixels.
// The argument is the number of lines in the log (the goal is for 200).
void BM_MenuFrameWithLog(benchmark::State& state) {
  MenuWithLog menu(static_cast<int>(state.range(0)));
  if (menu.lines() != state.range(0)) state.SkipWithError("the log does not hold every line");
  for (auto _ : state) menu.engine.Step(1.0f / 60.0f);
  state.counters["lines"] = menu.lines();
  state.counters["batches"] = menu.backend->renderer().stats().batches;
  state.counters["triangles"] = menu.backend->renderer().stats().triangles;
}
BENCHMARK(BM_MenuFrameWithLog)->Arg(200)->Arg(0)->Unit(benchmark::kMillisecond);

// A frame in which a new line arrives and the oldest goes, so the log keeps
// 200 lines and the frame differs from the one before and is drawn anew.
void BM_MenuFrameWithLogAndANewLine(benchmark::State& state) {
  MenuWithLog menu(200);
  GameObject& content = *DebugScreen::Instance()->content;
  Log::SetEcho(Log::Echo::None);
  int n = 0;
  for (auto _ : state) {
    menu.engine.Destroy(content.child(0));
    Log::Info("Frame line " + std::to_string(n++));
    menu.engine.Step(1.0f / 60.0f);
  }
  Log::SetEcho(Log::Echo::Warnings);
  state.counters["lines"] = menu.lines();
}
BENCHMARK(BM_MenuFrameWithLogAndANewLine)->Unit(benchmark::kMillisecond);

// The frame without the pixels: steps, layout and the draw list.
void BM_MenuFrameWithLogWithoutPixels(benchmark::State& state) {
  MenuWithLog menu(200);
  menu.backend->renderEveryFrame = false;
  DrawList list;
  for (auto _ : state) {
    menu.engine.Step(1.0f / 60.0f);
    CanvasPainter::BuildFrame(menu.engine, list, 1080, 1920);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_MenuFrameWithLogWithoutPixels)->Unit(benchmark::kMillisecond);

// The layout pass alone (every canvas's size fitters and layout groups) of a
// menu frame in which nothing changed: the figure the layout dirty flag keeps
// near zero.
void BM_MenuLayoutPassUnchanged(benchmark::State& state) {
  MenuWithLog menu(200);
  Canvas::UpdateCanvases(menu.engine);
  for (auto _ : state) Canvas::UpdateCanvases(menu.engine);
}
BENCHMARK(BM_MenuLayoutPassUnchanged)->Unit(benchmark::kMicrosecond);

// The same pass after one line of the log changed its text.
void BM_MenuLayoutPassAfterAChange(benchmark::State& state) {
  MenuWithLog menu(200);
  auto* line = DebugScreen::Instance()->content->child(0)->GetComponent<Text>();
  int n = 0;
  for (auto _ : state) {
    line->SetText("Changed line " + std::to_string(n++));
    Canvas::UpdateCanvases(menu.engine);
  }
}
BENCHMARK(BM_MenuLayoutPassAfterAChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
