// What the colouring loop's helpers cost on a 256 x 256 picture of 300
// colours: Find's search for the nearest cell left, and a frame after many
// pixels were painted against one after a single pixel (the palette bars
// and the per cent follow the counts, so a frame costs the same however
// much was painted since the last one).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/scenes/game_scene.h"
#include "bench/many_colour_picture.h"
#include "bench/support/smoke.h"
#include "frame/singleton_execution_manager.h"
#include "gamescene/cell_finder.h"
#include "gamescene/generate_number_texture.h"
#include "gamescene/grid_text.h"
#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SceneRun {
  SceneRun() {
    engine = std::make_unique<Engine>();
    const RasterPtr picture = bench::ManyColourPicture();
    engine->RegisterScene("SampleScene", [picture](Scene& scene) { GameScene::Build(scene, picture); });
    SingletonExecutionManager::Install(*engine);
    EventSystem::Install(*engine);
    engine->input().SetScreenSize(1080, 1920);
    engine->Boot("SampleScene");
    engine->Step(kFrame);
    while (TextureManager::Instance()->generateNumberTexture->_GridText->placing()) engine->Step(kFrame);
    engine->Step(kFrame);
  }
  std::unique_ptr<Engine> engine;
};

// Find on the selected colour with all but its farthest cell painted: the
// search visits the whole picture once.
void BM_FindNearestCell(benchmark::State& state) {
  SceneRun run;
  TextureManager& model = *TextureManager::Instance();
  const int entry = model.activeColorIndex;
  PixelPosition last{0, 0};
  for (int x = 0; x < bench::kManyColourSide; ++x)
    for (int y = 0; y < bench::kManyColourSide; ++y)
      if (model.numberMatrix[x][y] == entry + 1) last = {x, y};
  for (int x = 0; x < bench::kManyColourSide; ++x)
    for (int y = 0; y < bench::kManyColourSide; ++y)
      if (model.numberMatrix[x][y] == entry + 1 && (x != last.x || y != last.y)) model.fillMatrix[x][y] = true;
  for (auto _ : state) {
    auto found = CellFinder::Nearest(model, entry, {0.0f, 0.0f});
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindNearestCell)->Unit(benchmark::kMicrosecond);

// A frame (no drawing) after `range(0)` pixels were painted since the last
// one, spread over the palette.
void BM_FrameAfterPainting(benchmark::State& state) {
  SceneRun run;
  TextureManager& model = *TextureManager::Instance();
  const int perFrame = static_cast<int>(state.range(0));
  int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < perFrame; ++i, ++next) {
      const int x = (next * 37) % bench::kManyColourSide;
      const int y = (next / bench::kManyColourSide + next * 11) % bench::kManyColourSide;
      model.MarkPixelAsFilled({x, y});
    }
    state.ResumeTiming();
    run.engine->Step(kFrame);
  }
}
BENCHMARK(BM_FrameAfterPainting)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(40));

}  // namespace
}  // namespace velmora
