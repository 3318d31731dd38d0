#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short time
# (default 60 s): the progress-file reader, seeded with real progress files
# written by .NET's BinaryFormatter (tests/data/progress); the picture header
# check, seeded with tests/data/pictures; the replay-file decoder, seeded
# with tests/data/replay; the bounded picture decoder, seeded with the
# pictures and the metadata-laden ones of tests/data/pictures/metadata
# (text chunks, colour profiles, EXIF); the replay reader past its
# checksum, seeded with tests/data/replay; and the headless script parser,
# seeded with the scripts of docs/. Exits non-zero when a fuzzer finds a
# crash, a leak, a hang or an out-of-memory input.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_BUILD_FUZZ=ON -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_progress_reader fuzz_image_header fuzz_replay_file \
  fuzz_picture_decoder fuzz_replay_record fuzz_script_parser -j "$(nproc)"

# Each fuzzer adds what it finds to a working corpus; the seeds stay untouched.
run() {
  local target="$1" corpus="$build/fuzz-corpus-$1"
  shift
  mkdir -p "$corpus" "$build/fuzz-artifacts"
  for seeds in "$@"; do find "$seeds" -maxdepth 1 -type f -exec cp {} "$corpus/" \;; done
  "$build/tests/fuzz/$target" "$corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/fuzz-artifacts/$target-" -print_final_stats=1
}
run fuzz_progress_reader tests/data/progress
run fuzz_image_header tests/data/pictures
run fuzz_replay_file tests/data/replay
run fuzz_picture_decoder tests/data/pictures tests/data/pictures/metadata
# The replay reader adds the header and checksum itself: its seeds are the
# bodies of the replay files.
bodies="$build/fuzz-seeds-replay-bodies"
mkdir -p "$bodies"
for file in tests/data/replay/*.replay; do
  size=$(stat -c %s "$file")
  tail -c +6 "$file" | head -c $((size - 9)) > "$bodies/$(basename "$file")"
done
run fuzz_replay_record "$bodies"
scripts="$build/fuzz-seeds-scripts"
mkdir -p "$scripts"
cp docs/*.txt "$scripts/"
run fuzz_script_parser "$scripts"
