// The glyph atlas build for the picture's numbers: the digits rasterised
// afresh at the pixel sizes the numbers are drawn at for a far, a middle and
// a close zoom (faces opened and atlases started over each time).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/ui/font.h"
#include "platform/ui/glyph_atlas.h"

namespace velmora {
namespace {

void BM_NumberAtlasBuild(benchmark::State& state) {
  const int pixelSize = FontLibrary::PixelSizeFor(static_cast<float>(state.range(0)));
  const std::filesystem::path fonts = std::filesystem::path(VELMORA_ASSET_DIR) / "fonts";
  int glyphs = 0;
  for (auto _ : state) {
    Fonts::SetDirectory(fonts);  // drops every face and atlas
    GlyphAtlas& atlas = FontLibrary::Atlas(FontStyle::Normal, pixelSize);
    for (char32_t c = U'0'; c <= U'9'; ++c) glyphs += atlas.Find(c).width > 0 ? 1 : 0;
    atlas.Commit();
    benchmark::DoNotOptimize(atlas.raster().get());
  }
  state.counters["pixelSize"] = pixelSize;
  state.counters["glyphs"] = static_cast<double>(glyphs) / static_cast<double>(state.iterations());
}
// Number heights in pixels (em) at a far, a middle and a close zoom.
BENCHMARK(BM_NumberAtlasBuild)->Arg(8)->Arg(20)->Arg(48)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
