// The import editor with the editor scene as the game builds it and a
// 256 x 256 photo: its start, to the first picture shown (goal: 60 ms); the
// frame loop's work per frame while a setting changes every frame and the
// pictures are made on the preview worker (goal: every frame at most
// 16.7 ms, so the editor keeps 60 frames a second); and the time from a
// changed setting to the frame that shows its picture, with frames paced
// at 60 a second as in the window (goal: the next frame, 16.7 ms and that
// frame's work, for grids up to 64; within two frames at 128).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/scenes/scenes.h"
#include "bench/support/smoke.h"
#include "frame/singleton_execution_manager.h"
#include "import/create_import_scene_controller.h"
#include "platform/core/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "sample_photo.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr auto kFrameInterval = std::chrono::microseconds(16667);

// The engine with storage holding the sample photo and the editor scene
// registered; with a screen size, every frame is also drawn by the software
// renderer (the window's renderer where there is no GPU).
struct EditorRun {
  explicit EditorRun(int screenWidth = 0, int screenHeight = 0) {
    DataFolder::Override(std::filesystem::temp_directory_path() / "velmora-bench-import");
    SingletonExecutionManager::Install(engine);
    engine.RegisterScene("SplashScene",
                         [](Scene& scene) { scene.CreateRoot("PersistentData")->AddComponent<PersistentData>(); });
    engine.RegisterScene("CreateImportScene", [](Scene& scene) { BuildImportScene(scene, SceneOptions{}); });
    if (screenWidth > 0) backend = std::make_unique<HeadlessBackend>(engine, screenWidth, screenHeight);
    engine.Boot("SplashScene");
    engine.Step(kFrame);
    PersistentData::Instance()->AssignMainTexture(bench::SamplePhoto(), "");
  }
  ~EditorRun() {
    backend.reset();
    DataFolder::ClearOverride();
  }
  CreateImportSceneController& OpenEditor() {
    engine.LoadScene("CreateImportScene");
    engine.Step(kFrame);  // the scene is loaded at the end of this frame
    engine.Step(kFrame);  // its start step makes the first picture
    return *CreateImportSceneController::Instance();
  }

  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
};

float Position(const std::vector<int32_t>& values, int32_t wanted) {
  return static_cast<float>(std::find(values.begin(), values.end(), wanted) - values.begin() + 1);
}

// Sets the grid, then flips the colour count between two values, so every
// call asks for a picture not made before.
struct SettingFlipper {
  SettingFlipper(CreateImportSceneController& editor, int32_t grid) : editor(editor) {
    editor.ChangeDificulty(Position(editor.dificultyResolutions, grid));
  }
  void Flip() {
    flipped = !flipped;
    editor.ChangeColours(Position(editor.colourCounts, flipped ? 48 : 16));
  }
  CreateImportSceneController& editor;
  bool flipped = false;
};

void ReportFrames(benchmark::State& state, std::vector<double> frameMs) {
  std::sort(frameMs.begin(), frameMs.end());
  if (frameMs.empty()) return;
  state.counters["max_frame_ms"] = frameMs.back();
  state.counters["p99_frame_ms"] = frameMs[frameMs.size() * 99 / 100];
  state.counters["frames_over_16.7ms"] =
      static_cast<double>(frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), 16.667));
}

void BM_ImportEditorStartToFirstPicture(benchmark::State& state) {
  EditorRun run;
  for (auto _ : state) benchmark::DoNotOptimize(run.OpenEditor().importedImage->texture()->width());
}
BENCHMARK(BM_ImportEditorStartToFirstPicture)->Unit(benchmark::kMillisecond);

// One iteration is one frame at 60 a second in which the setting changed
// (a slider swept across its positions); the time is the frame loop's work
// in it. Args: grid size, and the screen width (0: no drawing; otherwise a
// 9:16 screen drawn by the software renderer).
void BM_ImportEditorFrameWhileSettingChanges(benchmark::State& state) {
  const int screenWidth = static_cast<int>(state.range(1));
  EditorRun run(screenWidth, screenWidth * 16 / 9);
  SettingFlipper setting(run.OpenEditor(), static_cast<int32_t>(state.range(0)));
  std::vector<double> frameMs;
  Clock::time_point tick = Clock::now();
  int shown = 0;
  for (auto _ : state) {
    std::this_thread::sleep_until(tick += kFrameInterval);
    const Clock::time_point start = Clock::now();
    const uint64_t before = setting.editor.importedImage->texture()->version();
    setting.Flip();
    run.engine.Step(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.SetIterationTime(ms / 1000.0);
    frameMs.push_back(ms);
    shown += setting.editor.importedImage->texture()->version() != before;
  }
  ReportFrames(state, std::move(frameMs));
  state.counters["pictures_shown"] = shown;
}
BENCHMARK(BM_ImportEditorFrameWhileSettingChanges)
    ->ArgsProduct({{32, 64, 128}, {0, 1080}})
    ->ArgNames({"grid", "screen"})
    ->UseManualTime()
    ->Iterations(bench::Iterations(240))
    ->Unit(benchmark::kMillisecond);

// One iteration is one changed setting: the time from the change to the
// end of the frame that shows its picture, frames paced at 60 a second.
void BM_ImportEditorSettingToNewPicture(benchmark::State& state) {
  const int screenWidth = static_cast<int>(state.range(1));
  EditorRun run(screenWidth, screenWidth * 16 / 9);
  SettingFlipper setting(run.OpenEditor(), static_cast<int32_t>(state.range(0)));
  std::vector<double> latencyMs;
  std::vector<double> showFrameMs;  // the work of the frame that shows the new picture
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    setting.Flip();
    Clock::time_point tick = start;
    while (true) {
      const Clock::time_point frameStart = Clock::now();
      run.engine.Step(kFrame);
      if (!setting.editor.previewPending()) {
        showFrameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        break;
      }
      std::this_thread::sleep_until(tick += kFrameInterval);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.SetIterationTime(ms / 1000.0);
    latencyMs.push_back(ms);
    std::this_thread::sleep_for(kFrameInterval);  // the next change comes in a later frame
  }
  std::sort(latencyMs.begin(), latencyMs.end());
  std::sort(showFrameMs.begin(), showFrameMs.end());
  state.counters["max_ms"] = latencyMs.back();
  state.counters["showing_frame_median_ms"] = showFrameMs[showFrameMs.size() / 2];
  state.counters["showing_frame_max_ms"] = showFrameMs.back();
}
BENCHMARK(BM_ImportEditorSettingToNewPicture)
    ->ArgsProduct({{32, 64, 128}, {0, 1080}})
    ->ArgNames({"grid", "screen"})
    ->UseManualTime()
    ->Iterations(bench::Iterations(60))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
