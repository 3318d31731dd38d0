// Encoding and decoding a 256 x 256 progress record in memory, and listing a
// folder of 100 progress files of 64 x 64 through the storage component.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frame/singleton_execution_manager.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "storage/texutre_save_data.h"

namespace velmora {
namespace {

// Each of the two pixel buffers holds size x size x 4 random bytes, so a size of 256 gives 262,144
// bytes in data and as many in previewData.
TexutreSaveData RandomRecord(int size) {
  TexutreSaveData r;
  r.width = r.height = size;
  r.textureFormat = static_cast<int32_t>(PixelFormat::ARGB32);
  // The cast comes first so that the product is computed in size_t, not in int.
  const auto pixels = static_cast<std::size_t>(size) * size;
  r.data.resize(pixels * 4);
  r.previewData.resize(pixels * 4);
  for (auto& b : r.data) b = static_cast<uint8_t>(Random::Range(0, 256));
  for (auto& b : r.previewData) b = static_cast<uint8_t>(Random::Range(0, 256));
  r.completedData.assign(size, std::vector<bool>(size));
  // The inner loop writes by index because vector<bool> hands out temporary proxies, which auto&
  // could not bind to.
  for (auto& column : r.completedData)
    for (std::size_t y = 0; y < column.size(); ++y) column[y] = Random::Range(0, 2) == 1;
  return r;
}

// The record is built once before the loop, so its random numbers don't count towards the encoding
// time.
void BM_EncodeRecord256(benchmark::State& state) {
  const TexutreSaveData record = RandomRecord(256);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeTexutreSaveData(record));
}
BENCHMARK(BM_EncodeRecord256)->Unit(benchmark::kMillisecond);

void BM_DecodeRecord256(benchmark::State& state) {
  const std::vector<uint8_t> bytes = EncodeTexutreSaveData(RandomRecord(256));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeTexutreSaveData(bytes));
}
BENCHMARK(BM_DecodeRecord256)->Unit(benchmark::kMillisecond);

void BM_ListHundredProgressFiles64(benchmark::State& state) {
  const auto base = std::filesystem::temp_directory_path() / ("velmora-bench-" + Random::Uuid4());
  // The override is set before the files are written and the engine boots; the random folder name
  // keeps runs apart.
  DataFolder::Override(base);
  Files::CreateDirectory(base / "Completed");
  for (int i = 0; i < 100; ++i) WriteProgressFile(base / "Completed" / (Random::Uuid4() + ".jpg"), RandomRecord(64));
  {
    // The engine is destroyed at the end of this scope, before the folder is removed.
    Engine engine;
    engine.RegisterScene("SplashScene", [](Scene& scene) { scene.CreateRoot("Storage")->AddComponent<PersistentData>(); });
    SingletonExecutionManager::Install(engine);
    engine.Boot("SplashScene");
    PersistentData* storage = PersistentData::Instance();
    for (auto _ : state) {
      auto listed = storage->GetCompletedTextures();
      // A listing of any other length marks the run as failed, so its time isn't reported as a
      // result.
      if (listed.size() != 100) state.SkipWithError("not every file was listed");
      benchmark::DoNotOptimize(listed);
    }
  }
  // With an error_code a failed removal is not thrown as a filesystem_error, so the override is
  // still cleared.
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  DataFolder::ClearOverride();
}
BENCHMARK(BM_ListHundredProgressFiles64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
