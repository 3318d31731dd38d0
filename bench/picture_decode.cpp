// Decoding large photos for import (at most 256 x 256), as the gallery and
// camera hand them over. Goal: an import's peak memory stays at most 300 MiB
// whatever the file declares; peak_rss_mib is the process's high-water mark
// after the run (the pictures are made row by row, so making them costs
// almost nothing).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/core/image_codec.h"
#include "support/photo_files.h"

namespace velmora {
namespace {

constexpr testing::Rgb kGreen{30, 200, 90};

double PeakRssMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void DecodeForImport(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    std::string error;
    const RasterPtr raster = ImageCodec::Decode(bytes, 256, &error);
    if (!raster) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(raster);
  }
  state.counters["file_mib"] = static_cast<double>(bytes.size()) / (1 << 20);
  state.counters["peak_rss_mib"] = PeakRssMib();
}

void BM_ImportJpeg64Megapixels(benchmark::State& state) {
  static const auto jpeg = testing::MakeJpeg(8000, 8000, kGreen, {.quality = 90});
  DecodeForImport(state, jpeg);
}
void BM_ImportPng64Megapixels(benchmark::State& state) {
  static const auto png = testing::MakePng(8000, 8000, kGreen);
  DecodeForImport(state, png);
}
void BM_ImportInterlacedPng48Megapixels(benchmark::State& state) {
  static const auto png = testing::MakePng(8000, 6000, kGreen, {true});
  DecodeForImport(state, png);
}
void BM_ImportProgressiveJpeg16Megapixels(benchmark::State& state) {
  static const auto jpeg = testing::MakeJpeg(4000, 4000, kGreen, {.progressive = true, .quality = 90});
  DecodeForImport(state, jpeg);
}
BENCHMARK(BM_ImportJpeg64Megapixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPng64Megapixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportInterlacedPng48Megapixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportProgressiveJpeg16Megapixels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
