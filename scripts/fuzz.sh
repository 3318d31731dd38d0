#!/usr/bin/env bash
# Builds the progress-file reader fuzzer with clang and runs it for a short
# time (default 60 s), seeded with real progress files written by .NET's
# BinaryFormatter (tests/data/progress). Exits non-zero when the fuzzer finds
# a crash, a leak, a hang or an out-of-memory input.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_BUILD_FUZZ=ON -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_progress_reader -j "$(nproc)"

# The fuzzer adds what it finds to a working corpus; the seeds stay untouched.
corpus="$build/fuzz-corpus"
mkdir -p "$corpus" "$build/fuzz-artifacts"
cp tests/data/progress/* "$corpus/"
"$build/tests/fuzz/fuzz_progress_reader" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/fuzz-artifacts/" -print_final_stats=1
