// main() of every benchmark program: the desktop's image codec and glyph
// rasteriser, then Google Benchmark's own command line.
#include <benchmark/benchmark.h>

#include "platform/sdl/sdl_codecs.h"

int main(int argc, char** argv) {
  velmora::InstallSdlCodecs();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
