// The import editor's start: one reduced-colour candidate per grid size
// from a photo of the largest size the import sources hand over.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frame/singleton_execution_manager.h"
#include "import/create_import_scene_controller.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

void BM_ImportEditorBuildsItsCandidates(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "velmora-bench-import";
  DataFolder::Override(data);
  Engine engine;
  SingletonExecutionManager::Install(engine);
  engine.RegisterScene("SplashScene",
                       [](Scene& scene) { scene.CreateRoot("PersistentData")->AddComponent<PersistentData>(); });
  engine.RegisterScene("CreateImportScene", [](Scene& scene) {
    auto* editor = scene.CreateRoot("Editor")->AddComponent<CreateImportSceneController>();
    editor->dificultyResolutions = {16, 24, 32, 48};
    GameObject* canvas = scene.CreateRoot("Canvas");
    Widgets::MakeScreenCanvas(*canvas);
    editor->importedImage = &Widgets::MakePanel(*canvas, "Preview", Color::White());
    editor->dificultySlider = &Widgets::MakeSlider(*canvas, "Slider", 1.0f, 4.0f, true);
  });
  engine.Boot("SplashScene");
  engine.Step(1.0f / 60.0f);
  RasterPtr photo = Raster::Create(256, 256, PixelFormat::RGBA32);
  for (auto& byte : photo->MutableRawBytes()) byte = static_cast<uint8_t>(Random::Range(0, 256));
  PersistentData::Instance()->AssignMainTexture(photo, "");
  for (auto _ : state) {
    engine.LoadScene("CreateImportScene");
    engine.Step(1.0f / 60.0f);  // the scene is loaded at the end of this frame
    engine.Step(1.0f / 60.0f);  // its start step builds the candidates
    benchmark::DoNotOptimize(CreateImportSceneController::Instance()->candidates().size());
  }
  DataFolder::ClearOverride();
}
BENCHMARK(BM_ImportEditorBuildsItsCandidates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
