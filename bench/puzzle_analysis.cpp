// Speed of the puzzle model's whole-picture passes on a 256 x 256 photo-like
// picture with 8 colour steps per channel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "gamescene/puzzle_connections.h"
#include "puzzle/color_reduction.h"
#include "puzzle/palette_index.h"
#include "platform/scene/engine.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

constexpr int kSize = 256;

// Smooth gradients and waves with noise: most of the 729 reduced colours
// occur, in an order a photo would give.
RasterPtr PhotoLikePicture() {
  RasterPtr picture = Raster::Create(kSize, kSize, PixelFormat::RGBA32);
  std::mt19937 rng(42);
  std::normal_distribution<float> noise(0.0f, 0.06f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = x / float(kSize), v = y / float(kSize);
      auto channel = [&](float base) { return std::clamp(base + noise(rng), 0.0f, 1.0f); };
      picture->SetPixel(
          x, y,
          Color(channel(0.1f + 0.8f * u), channel(0.5f + 0.4f * std::sin(9.0f * v + 3.0f * u)),
                channel(0.5f + 0.4f * std::cos(7.0f * u * v + 5.0f * v)), 1.0f));
    }
  return picture;
}

// A puzzle model on an object of a booted scene (painting asks the engine
// for the frame count), not started: the benchmarks run its passes by hand.
struct ModelInScene {
  ModelInScene() {
    engine.RegisterScene("SampleScene", [this](Scene& scene) {
      model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
      ConnectPuzzleToScene(*model);
    });
    engine.Boot("SampleScene");
  }
  Engine engine;
  TextureManager* model = nullptr;
};

void PrepareModel(TextureManager& model) {
  model.texture = PhotoLikePicture();
  model.colorReduceFactor = 8.0f;
  model.fillMatrix.assign(kSize, std::vector<bool>(kSize, false));
  model.ProcessTexture();
}

void BM_ProcessTexture(benchmark::State& state) {
  TextureManager model;
  PrepareModel(model);
  for (auto _ : state) {
    model.ProcessTexture();
    benchmark::DoNotOptimize(model.colors.data());
  }
  state.counters["palette"] = static_cast<double>(model.colors.size());
}
BENCHMARK(BM_ProcessTexture)->Unit(benchmark::kMillisecond);

// The same analysis the plain way, with a linear palette search for every
// paintable pixel: the cost the palette index saves.
void BM_AnalysisWithLinearPaletteSearch(benchmark::State& state) {
  const RasterPtr picture = PhotoLikePicture();
  std::size_t paletteSize = 0;
  for (auto _ : state) {
    std::vector<Color> palette;
    NumberMatrix codes(kSize, std::vector<int32_t>(kSize, 0));
    for (int x = 0; x < kSize; ++x)
      for (int y = 0; y < kSize; ++y) {
        const Color pixel = picture->GetPixel(x, y);
        if (ColorReduction::Classify(pixel) != ColorReduction::PixelKind::Paintable) continue;
        const Color reduced = ColorReduction::ReduceColor(pixel, 8.0f);
        int32_t entry = FindFirstEqualColorLinear(palette, reduced);
        if (entry < 0) {
          entry = static_cast<int32_t>(palette.size());
          palette.push_back(reduced);
        }
        codes[x][y] = entry + 1;
      }
    benchmark::DoNotOptimize(codes.data());
    paletteSize = palette.size();
  }
  state.counters["palette"] = static_cast<double>(paletteSize);
}
BENCHMARK(BM_AnalysisWithLinearPaletteSearch)->Unit(benchmark::kMillisecond);

void BM_HighlightColor(benchmark::State& state) {
  TextureManager model;
  PrepareModel(model);
  const int palette = static_cast<int>(model.colors.size());
  int index = 0;
  for (auto _ : state) {
    model.HighlightColor(index);
    index = (index + 1) % palette;
  }
  state.counters["appliesPerCall"] =
      static_cast<double>(model.grayscaleTexture->applyCount() - 1) / state.iterations();
}
BENCHMARK(BM_HighlightColor)->Unit(benchmark::kMicrosecond);

void BM_ConstructPreviewTexture(benchmark::State& state) {
  ModelInScene scene;
  TextureManager& model = *scene.model;
  PrepareModel(model);
  // Half of the picture filled, so both kinds of pixel are copied.
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; y += 2) model.MarkPixelAsFilled({x, y});
  model.HighlightColor(-1);
  int applies = 0;
  for (auto _ : state) {
    RasterPtr preview = model.ConstructPreviewTexture();
    benchmark::DoNotOptimize(preview->RawBytes().data());
    applies = preview->applyCount();
  }
  state.counters["appliesPerCall"] = applies;
}
BENCHMARK(BM_ConstructPreviewTexture)->Unit(benchmark::kMicrosecond);

// One pixel marked per iteration on a one-colour picture, whose colour does
// not finish until the last pixel: the cost of a mark before completion, for
// two picture sizes (it must not grow with the picture).
void BM_MarkPixelAsFilled(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  ModelInScene scene;
  TextureManager& model = *scene.model;
  model.texture = Raster::Create(size, size, PixelFormat::RGBA32);
  model.texture->Fill(Color(0.5f, 0.25f, 0.75f, 1.0f));
  auto reset = [&] {
    model.fillMatrix.assign(size, std::vector<bool>(size, false));
    model.ProcessTexture();
  };
  reset();
  int next = 0;
  for (auto _ : state) {
    if (next == size * size - 1) {
      state.PauseTiming();
      reset();
      next = 0;
      state.ResumeTiming();
    }
    model.MarkPixelAsFilled({next / size, next % size});
    ++next;
  }
}
BENCHMARK(BM_MarkPixelAsFilled)->Arg(64)->Arg(256);

}  // namespace
}  // namespace velmora
