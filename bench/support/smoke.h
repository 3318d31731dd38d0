#pragma once

// Smoke runs (VELMORA_BENCH_SMOKE set, as scripts/bench-smoke.sh does) check
// that every benchmark runs to its end without measuring: benchmarks with a
// fixed number of iterations run only a few.

#include <algorithm>
#include <cstdlib>

namespace velmora::bench {

inline bool SmokeRun() {
  const char* smoke = std::getenv("VELMORA_BENCH_SMOKE");
  return smoke != nullptr && *smoke != '\0' && *smoke != '0';
}

// `iterations`, or at most 3 in a smoke run.
inline int Iterations(int iterations) { return SmokeRun() ? std::min(iterations, 3) : iterations; }

}  // namespace velmora::bench
