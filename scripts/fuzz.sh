#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short time
# (default 60 s): the progress-file reader, seeded with real progress files
# written by .NET's BinaryFormatter (tests/data/progress), and the picture
# header check, seeded with tests/data/pictures, and the replay-file decoder,
# seeded with tests/data/replay. Exits non-zero when a fuzzer
# finds a crash, a leak, a hang or an out-of-memory input.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_BUILD_FUZZ=ON -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_progress_reader fuzz_image_header fuzz_replay_file -j "$(nproc)"

# Each fuzzer adds what it finds to a working corpus; the seeds stay untouched.
run() {
  local target="$1" seeds="$2" corpus="$build/fuzz-corpus-$1"
  mkdir -p "$corpus" "$build/fuzz-artifacts"
  cp "$seeds"/* "$corpus/"
  "$build/tests/fuzz/$target" "$corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/fuzz-artifacts/$target-" -print_final_stats=1
}
run fuzz_progress_reader tests/data/progress
run fuzz_image_header tests/data/pictures
run fuzz_replay_file tests/data/replay
