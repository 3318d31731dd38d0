// Speed of the colouring scene with a 256 x 256 picture of a few hundred
// colours: the scene start sequence, the frames that place the number
// labels, and steady frames drawn by the headless backend at 1080 x 1920;
// and a sweep of the zoom over pictures of 64, 128 and 256 cells a side.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/scenes/game_scene.h"
#include "bench/many_colour_picture.h"
#include "bench/support/smoke.h"
#include "frame/singleton_execution_manager.h"
#include "gamescene/generate_number_texture.h"
#include "gamescene/grid_text.h"
#include "painting/camera_controller.h"
#include "platform/headless/headless_backend.h"
#include "platform/render/band_workers.h"
#include "platform/render/software_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_painter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/transform.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {


constexpr float kFrame = 1.0f / 60.0f;

// One engine with the game scene built around the picture.
struct SceneRun {
  explicit SceneRun(bool drawn, RasterPtr picture = bench::ManyColourPicture()) {
    engine = std::make_unique<Engine>();
    engine->RegisterScene("SampleScene", [picture](Scene& scene) { GameScene::Build(scene, picture); });
    SingletonExecutionManager::Install(*engine);
    EventSystem::Install(*engine);
    if (drawn) backend = std::make_unique<HeadlessBackend>(*engine, 1080, 1920);
    engine->Boot("SampleScene");
  }
  ~SceneRun() {
    backend.reset();
    engine.reset();
  }

  GridText* grid() const { return TextureManager::Instance()->generateNumberTexture->_GridText.get(); }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<HeadlessBackend> backend;
};

// The first frame: analysis, the labels created (with the first ten placed,
// which the placement does before it returns), the palette buttons created.
void BM_SceneStart(benchmark::State& state) {
  std::size_t buttons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<SceneRun>(false);
    state.ResumeTiming();
    run->engine->Step(kFrame);
    state.PauseTiming();
    buttons = TextureManager::Instance()->colorButtons.size();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["palette"] = static_cast<double>(buttons);
}
BENCHMARK(BM_SceneStart)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(10));

// A frame that places the next ten labels (256 numbers each).
void BM_PlacementFrame(benchmark::State& state) {
  std::unique_ptr<SceneRun> run;
  for (auto _ : state) {
    state.PauseTiming();
    if (!run || !run->grid()->placing()) {
      run.reset();
      run = std::make_unique<SceneRun>(false);
      run->engine->Step(kFrame);
    }
    state.ResumeTiming();
    run->engine->Step(kFrame);
  }
}
BENCHMARK(BM_PlacementFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(50));

// The scene of a picture of SIDE x SIDE cells (48 colours, 300 from 256
// cells up) with its labels placed, the view centred at zoom t (0 closest,
// 1 farthest). `drawn`: by the headless backend at 1080 x 1920, else with
// that screen size and no pixels.
struct SweepScene {
  SweepScene(int side, float t, bool drawn)
      : run(drawn, bench::ManyColourPicture(side, side >= bench::kManyColourSide ? bench::kManyColours : 48)) {
    if (!drawn) run.engine->input().SetScreenSize(1080, 1920);
    run.engine->Step(kFrame);
    while (run.grid()->placing()) run.engine->Step(kFrame);
    view = CameraController::Instance();
    view->selectedCamera->orthographicSize = view->MINSCALE + (view->MAXSCALE - view->MINSCALE) * t;
    eye = &Transform::Ensure(view->gameObject());
    eye->SetPosition({0.0f, 0.0f, 0.0f});
  }
  SoftwareRenderer& renderer() const { return static_cast<SoftwareRenderer&>(run.backend->renderer()); }
  // Frames for the meshes and textures to settle.
  void Settle() const {
    for (int i = 0; i < 3; ++i) run.engine->Step(kFrame);
  }

  SceneRun run;
  CameraController* view = nullptr;
  Transform* eye = nullptr;
};

// A steady frame (nothing changes) at 1080 x 1920 with the view at an
// orthographic size between the closest (0) and the farthest (1) zoom. The
// renderer leaves a frame equal to the last one as it is; `drawAnew` makes
// it forget the last frame, so every frame's pixels are drawn.
void SteadyFrames(benchmark::State& state, bool drawAnew) {
  SweepScene scene(bench::kManyColourSide, static_cast<float>(state.range(0)) / 2.0f, true);
  scene.Settle();
  SoftwareRenderer& renderer = scene.renderer();
  int reused = 0;
  for (auto _ : state) {
    if (drawAnew) renderer.Forget();
    scene.run.engine->Step(kFrame);
    reused += renderer.stats().reused ? 1 : 0;
  }
  state.counters["size"] = scene.view->selectedCamera->orthographicSize;
  state.counters["reused"] = static_cast<double>(reused) / static_cast<double>(state.iterations());
}
void BM_SteadyFrame(benchmark::State& state) { SteadyFrames(state, true); }
BENCHMARK(BM_SteadyFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
void BM_SteadyFrameKept(benchmark::State& state) { SteadyFrames(state, false); }
BENCHMARK(BM_SteadyFrameKept)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same frames without the pixels: the frame's steps and the draw list
// the renderer receives (what is culled and skipped shows here).
void DrawListFrames(benchmark::State& state, int side, float t) {
  SweepScene scene(side, t, false);
  DrawList list;
  for (int i = 0; i < 3; ++i) {
    scene.run.engine->Step(kFrame);
    CanvasPainter::BuildFrame(*scene.run.engine, list, 1080, 1920);
  }
  for (auto _ : state) {
    scene.run.engine->Step(kFrame);
    CanvasPainter::BuildFrame(*scene.run.engine, list, 1080, 1920);
  }
  state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
}
void BM_SteadyFrameDrawList(benchmark::State& state) {
  DrawListFrames(state, bench::kManyColourSide, static_cast<float>(state.range(0)) / 2.0f);
}
BENCHMARK(BM_SteadyFrameDrawList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The zoom swept from the closest (STEP 0) to the farthest (STEP 8) in
// eighths, for a picture of SIDE x SIDE cells: 64 and 128 as the import
// editor makes them (48 colours), 256 with 300 colours. The view is centred.
// Redrawn frames are drawn in full every time (as while panning or
// zooming); kept frames are steady ones that the renderer may keep.
float SweepZoom(const benchmark::State& state) { return static_cast<float>(state.range(1)) / 8.0f; }
void ZoomSweep(benchmark::State& state, bool drawAnew) {
  SweepScene scene(static_cast<int>(state.range(0)), SweepZoom(state), true);
  scene.Settle();
  SoftwareRenderer& renderer = scene.renderer();
  int reused = 0, layered = 0;
  long triangles = 0;
  for (auto _ : state) {
    if (drawAnew) renderer.Forget();
    scene.run.engine->Step(kFrame);
    reused += renderer.stats().reused ? 1 : 0;
    layered += renderer.stats().layerUsed ? 1 : 0;
    triangles += renderer.stats().triangles;
  }
  state.counters["layered"] = static_cast<double>(layered) / static_cast<double>(state.iterations());
  const auto frames = static_cast<double>(state.iterations());
  state.counters["size"] = scene.view->selectedCamera->orthographicSize;
  state.counters["reused"] = static_cast<double>(reused) / frames;
  state.counters["triangles"] = static_cast<double>(triangles) / frames;
  state.counters["threads"] = BandWorkers::Threads();
}
void ZoomSweepCases(benchmark::internal::Benchmark* b) {
  for (const int side : {64, 128, 256})
    for (int step = 0; step <= 8; ++step) b->Args({side, step});
  b->Unit(benchmark::kMillisecond);
}

// The draw list alone at the sweep's zooms with the most numbers shown:
// what the painter costs of those frames.
void BM_ZoomSweepDrawList(benchmark::State& state) {
  DrawListFrames(state, static_cast<int>(state.range(0)), SweepZoom(state));
}
BENCHMARK(BM_ZoomSweepDrawList)->Args({256, 2})->Args({256, 3})->Unit(benchmark::kMillisecond);

// Panning at zoom t = 2/8: every frame the view moves by a few pixels (back
// and forth), drawn with the number layer following the numbers, or with
// the numbers drawn glyph by glyph (`byGlyph`, as every frame was before).
void PanFrames(benchmark::State& state, bool byGlyph) {
  SweepScene scene(static_cast<int>(state.range(0)), 0.25f, true);
  SoftwareRenderer& renderer = scene.renderer();
  renderer.SetQuadLayerUsed(!byGlyph);
  scene.Settle();
  const float perPixel = 2.0f * scene.view->selectedCamera->orthographicSize / 1920.0f;
  int frame = 0, moved = 0;
  for (auto _ : state) {
    const float x = static_cast<float>((frame / 20) % 2 == 0 ? frame % 20 : 20 - frame % 20) * 3.0f * perPixel;
    scene.eye->SetPosition({x, x * 2.0f / 3.0f, 0.0f});
    scene.run.engine->Step(kFrame);
    moved += renderer.stats().layerMoved ? 1 : 0;
    ++frame;
  }
  state.counters["moved"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
}
void BM_PanFrame(benchmark::State& state) { PanFrames(state, false); }
BENCHMARK(BM_PanFrame)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);
void BM_PanFrameGlyphByGlyph(benchmark::State& state) { PanFrames(state, true); }
BENCHMARK(BM_PanFrameGlyphByGlyph)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ZoomSweepRedrawn(benchmark::State& state) { ZoomSweep(state, true); }
BENCHMARK(BM_ZoomSweepRedrawn)->Apply(ZoomSweepCases);
void BM_ZoomSweepKept(benchmark::State& state) { ZoomSweep(state, false); }
BENCHMARK(BM_ZoomSweepKept)->Apply(ZoomSweepCases);

}  // namespace
}  // namespace velmora
