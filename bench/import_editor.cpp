// The import editor's start, to its first picture shown, with the editor
// scene as the game builds it and a 256 x 256 photo (goal: 60 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/scenes/scenes.h"
#include "frame/singleton_execution_manager.h"
#include "import/create_import_scene_controller.h"
#include "platform/core/files.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "sample_photo.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

void BM_ImportEditorStartToFirstPicture(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "velmora-bench-import";
  DataFolder::Override(data);
  Engine engine;
  SingletonExecutionManager::Install(engine);
  engine.RegisterScene("SplashScene",
                       [](Scene& scene) { scene.CreateRoot("PersistentData")->AddComponent<PersistentData>(); });
  engine.RegisterScene("CreateImportScene", [](Scene& scene) { BuildImportScene(scene, SceneOptions{}); });
  engine.Boot("SplashScene");
  engine.Step(1.0f / 60.0f);
  PersistentData::Instance()->AssignMainTexture(bench::SamplePhoto(), "");
  for (auto _ : state) {
    engine.LoadScene("CreateImportScene");
    engine.Step(1.0f / 60.0f);  // the scene is loaded at the end of this frame
    engine.Step(1.0f / 60.0f);  // its start step makes the first picture
    benchmark::DoNotOptimize(CreateImportSceneController::Instance()->importedImage->texture()->width());
  }
  DataFolder::ClearOverride();
}
BENCHMARK(BM_ImportEditorStartToFirstPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
