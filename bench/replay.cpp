// Speed of the painting replay: recording a painted pixel (goal: at most
// 50 ns), one frame of the finish screen's time-lapse of a 128 x 128
// picture in the game scene drawn at 1080 x 1920 headless (goal: at most
// 2 ms), and the replay GIF of a 64 x 64 picture at 256 x 256 with 60
// frames (goal: at most 300 ms and 1 MiB).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/scenes/game_scene.h"
#include "bench/support/smoke.h"
#include "frame/singleton_execution_manager.h"
#include "gamescene/finish_screen.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/replay_gif.h"
#include "platform/core/log.h"
#include "platform/headless/headless_backend.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Diagonal bands of 24 colours of 1/8 steps.
RasterPtr BandedPicture(int side) {
  RasterPtr picture = Raster::Create(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      const int band = (x + 2 * y) * 24 / (3 * side);
      picture->SetPixel(x, y, Color((1 + band % 6) / 8.0f, (2 + band / 6) / 8.0f, (band % 3 + 3) / 8.0f, 1.0f));
    }
  return picture;
}

// The recorder alone: 128 x 128 pixels appended, as a picture's worth of
// painting does.
void BM_RecordPixel(benchmark::State& state) {
  constexpr int kSide = 128;
  PaintingRecord record;
  for (auto _ : state) {
    record.Clear();
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y) record.Record({x, y}, x & 15, x);
    benchmark::DoNotOptimize(record.pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RecordPixel);

// The game scene at 1080 x 1920 around a picture.
struct SceneRun {
  explicit SceneRun(int side) {
    Log::SetEcho(Log::Echo::None);
    const RasterPtr picture = BandedPicture(side);
    engine.RegisterScene("SampleScene", [picture](Scene& scene) { GameScene::Build(scene, picture); });
    SingletonExecutionManager::Install(engine);
    EventSystem::Install(engine);
    backend = std::make_unique<HeadlessBackend>(engine, 1080, 1920);
    engine.Boot("SampleScene");
    engine.Step(kFrame);
    model = TextureManager::Instance();
  }
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  TextureManager* model = nullptr;
};

// Painting every pixel through the puzzle model, where each one is
// recorded: the whole commit, of which recording is a part.
void BM_PaintAndRecordPixel(benchmark::State& state) {
  constexpr int kSide = 128;
  SceneRun run(kSide);
  TextureManager& model = *run.model;
  const FillMatrix empty(kSide, std::vector<bool>(kSide, false));
  std::vector<int32_t> counts;
  for (const auto& c : model.colors) counts.push_back(c->count);
  for (auto _ : state) {
    state.PauseTiming();
    model.fillMatrix = empty;
    model.paintingRecord.Clear();
    for (std::size_t i = 0; i < counts.size(); ++i) model.colors[i]->count = counts[i] + 1;  // no colour finishes
    state.ResumeTiming();
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y) model.MarkPixelAsFilled({x, y});
  }
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PaintAndRecordPixel)->Unit(benchmark::kMillisecond);

// One frame of the finish screen while its time-lapse paints a 128 x 128
// picture: the batch written, the picture uploaded once, the whole screen
// drawn by the software renderer.
void BM_TimeLapseFrame(benchmark::State& state) {
  constexpr int kSide = 128;
  SceneRun run(kSide);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) run.model->MarkPixelAsFilled({x, y});
  FinishScreen* screen = GameSceneManager::Instance()->finishScreen->GetComponent<FinishScreen>();
  if (!screen->timeLapsePlayer->painting()) {
    state.SkipWithError("the time-lapse does not play");
    return;
  }
  run.engine.Step(kFrame);
  int restarts = 0;
  int partial = 0;
  for (auto _ : state) {
    if (!screen->timeLapsePlayer->painting()) {
      state.PauseTiming();
      screen->PlayReplay(*run.model);
      run.engine.Step(kFrame);
      ++restarts;
      state.ResumeTiming();
    }
    run.engine.Step(kFrame);
    partial += run.backend->renderer().stats().partial;
  }
  state.counters["restarts"] = restarts;
  state.counters["partial_frames"] = partial;
}
BENCHMARK(BM_TimeLapseFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(300));

// The replay GIF of a finished 64 x 64 picture painted pixel by pixel.
void BM_ReplayGif64(benchmark::State& state) {
  constexpr int kSide = 64;
  SceneRun run(kSide);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) run.model->MarkPixelAsFilled({x, y});
  FinishScreen* screen = GameSceneManager::Instance()->finishScreen->GetComponent<FinishScreen>();
  screen->SkipReplay();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> gif = ReplayGif::Encode(screen->timeLapse());
    bytes = gif.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["pixels"] = static_cast<double>(screen->timeLapse().steps());
}
BENCHMARK(BM_ReplayGif64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
