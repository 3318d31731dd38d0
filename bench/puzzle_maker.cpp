// The puzzle maker: its speed (goals: 512 x 512 photo to 48 x 48 cells and
// 16 colours within 5 ms, to 128 x 128 and 48 colours within 25 ms; the
// area average of 512 x 512 to 48 x 48 within 0.4 ms) and its pictures
// side by side with a plain k-means in CIELAB (k-means++, fixed seed, 30
// iterations) at grids 32, 48 and 64 and 16 and 24 colours. The quality
// runs report counters: colours delivered, mean CIEDE2000 against the
// area-averaged photo and single-cell islands, each for the maker and for
// the k-means. They run over made-up photos, and over every PNG and JPEG in
// the folder VELMORA_PHOTOS names, decoded and cropped as the editor does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "import/photo_conversion.h"
#include "import/photo_file.h"
#include "import/raster_pixels.h"
#include "pixelart/colour_error.h"
#include "pixelart/single_cell_islands.h"
#include "pixelart/kmeans_baseline.h"
#include "platform/sdl/sdl_codecs.h"
#include "sample_photo.h"

namespace velmora {
namespace {

pixelart::PixelImage Photo512() { return ToPixelImage(*bench::SamplePhoto(512)); }

void Make(benchmark::State& state, int grid, int colours) {
  const pixelart::PixelImage photo = Photo512();
  PhotoSettings settings;
  settings.grid = grid;
  settings.colours = colours;
  pixelart::ConvertOptions options = PhotoConvertOptions(settings);
  options.measureError = false;  // as the editor's preview makes it
  int delivered = 0;
  for (auto _ : state) {
    delivered = pixelart::Convert(photo, options).report.colours;
    benchmark::DoNotOptimize(delivered);
  }
  state.counters["colours"] = delivered;
}

void BM_Maker512To48Cells16Colours(benchmark::State& state) { Make(state, 48, 16); }
void BM_Maker512To128Cells48Colours(benchmark::State& state) { Make(state, 128, 48); }
BENCHMARK(BM_Maker512To48Cells16Colours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Maker512To128Cells48Colours)->Unit(benchmark::kMillisecond);

void BM_AreaDownscale512To48(benchmark::State& state) {
  const pixelart::PixelImage photo = Photo512();
  for (auto _ : state) benchmark::DoNotOptimize(pixelart::AreaDownscale(photo, 48, 48).pixels.data());
}
BENCHMARK(BM_AreaDownscale512To48)->Unit(benchmark::kMicrosecond);

// --- side by side with the k-means ---

struct NamedPhoto {
  std::string name;
  pixelart::PixelImage pixels;  // cropped to its centred square
};

pixelart::PixelImage CentredSquare(const pixelart::PixelImage& image) {
  return pixelart::Crop(image, pixelart::CentredSquare(image.width, image.height));
}

std::vector<NamedPhoto> Photos() {
  std::vector<NamedPhoto> photos{{"made-up-landscape", CentredSquare(ToPixelImage(*bench::SamplePhoto(256)))}};
  const char* folder = std::getenv("VELMORA_PHOTOS");
  if (folder == nullptr) return photos;
  InstallSdlCodecs();  // photos are read before main() installs it
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string reason;
    const RasterPtr photo = DecodeImportPhoto(file, &reason);
    if (photo) photos.push_back({file.stem().string(), CentredSquare(ToPixelImage(*photo))});
  }
  return photos;
}

void SideBySide(benchmark::State& state, const pixelart::PixelImage& photo, int grid, int colours) {
  PhotoSettings settings;
  settings.grid = grid;
  settings.colours = colours;
  const pixelart::ConvertOptions options = PhotoConvertOptions(settings);
  pixelart::Conversion made;
  pixelart::PalettePicture plain;
  for (auto _ : state) {
    made = pixelart::Convert(photo, options);
    plain = pixelart::baseline::KMeansLab(made.averaged, colours);
  }
  const pixelart::IslandCount plainIslands = pixelart::CountSingleCellIslands(plain);
  state.counters["colours"] = made.report.colours;
  state.counters["kmeans_colours"] = static_cast<double>(plain.palette.size());
  state.counters["dE"] = made.report.meanDeltaE;
  state.counters["kmeans_dE"] = pixelart::MeanDeltaE2000(made.averaged, plain.ToImage());
  state.counters["islands"] = made.report.islands.islands;
  state.counters["kmeans_islands"] = plainIslands.islands;
  state.counters["closest_pair"] = made.report.closestPairDeltaE;
}

const bool registered = [] {
  for (const NamedPhoto& photo : Photos())
    for (const int grid : {32, 48, 64})
      for (const int colours : {16, 24}) {
        const std::string name =
            "Quality/" + photo.name + "/" + std::to_string(grid) + "cells/" + std::to_string(colours) + "colours";
        benchmark::RegisterBenchmark(name.c_str(), [pixels = photo.pixels, grid, colours](benchmark::State& state) {
          SideBySide(state, pixels, grid, colours);
        })->Iterations(1)->Unit(benchmark::kMillisecond);
      }
  return true;
}();

}  // namespace
}  // namespace velmora
