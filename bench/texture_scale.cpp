// Point resize of a raster in place: same size and 32 x 32 up to 256 x 256.
#include <benchmark/benchmark.h>

#include "import/texture_scale.h"
#include "platform/core/random.h"

namespace velmora {
namespace {

RasterPtr RandomRaster(int size) {
  auto raster = Raster::Create(size, size, PixelFormat::ARGB32);
  for (auto& b : raster->MutableRawBytes()) b = static_cast<uint8_t>(Random::Range(0, 256));
  return raster;
}

// The raster is 256 x 256 before and after each pass, so it needs no reset between iterations.
void BM_Point256To256(benchmark::State& state) {
  const RasterPtr tex = RandomRaster(256);
  for (auto _ : state) TextureScale::Point(*tex, 256, 256);
}
BENCHMARK(BM_Point256To256)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Point32To256(benchmark::State& state) {
  const RasterPtr source = RandomRaster(32);
  Raster tex(32, 32, PixelFormat::ARGB32);
  for (auto _ : state) {
    // Point leaves tex at 256 x 256, so each pass first shrinks it and copies the source back,
    // untimed. Without this, later passes would measure the same-size case instead of 8 times per
    // side.
    state.PauseTiming();
    tex.Resize(32, 32);
    tex.CopyFrom(*source);
    state.ResumeTiming();
    TextureScale::Point(tex, 256, 256);
  }
}
BENCHMARK(BM_Point32To256)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace velmora
