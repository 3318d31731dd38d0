// One import picture from a 256 x 256 photo, as the editor makes it when a
// setting changes (goal: 20 ms at 48 x 48 cells and 16 colours).
#include <benchmark/benchmark.h>

#include "import/photo_conversion.h"
#include "import/raster_pixels.h"
#include "sample_photo.h"

namespace velmora {
namespace {

void Convert(benchmark::State& state, int grid, int colours) {
  const pixelart::PixelImage photo = ToPixelImage(*bench::SamplePhoto());
  PhotoSettings settings;
  settings.grid = grid;
  settings.colours = colours;
  const pixelart::ConvertOptions options = PhotoConvertOptions(settings);
  for (auto _ : state) benchmark::DoNotOptimize(pixelart::Convert(photo, options).picture.palette.size());
}

void BM_ColoursPicture48Cells16Colours(benchmark::State& state) { Convert(state, 48, 16); }
void BM_ColoursPicture128Cells48Colours(benchmark::State& state) { Convert(state, 128, 48); }
void BM_LevelsPicture48Cells(benchmark::State& state) { Convert(state, 48, 0); }
BENCHMARK(BM_ColoursPicture48Cells16Colours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColoursPicture128Cells48Colours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelsPicture48Cells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
