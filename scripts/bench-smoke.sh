#!/usr/bin/env bash
# Runs every benchmark program of a build once, each benchmark for one short
# repetition, and fails when one crashes, errors or hangs. No figures are
# kept: this only proves that the benchmarks still run to their end.
# Usage: scripts/bench-smoke.sh [BUILD_DIR] (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shopt -s nullglob
programs=("$build"/bench/bench_*)
[ ${#programs[@]} -gt 0 ] || { echo "bench-smoke: no benchmark programs in $build/bench"; exit 1; }
report=$(mktemp)
trap 'rm -f "$report"' EXIT
failed=0
started=$SECONDS
for program in "${programs[@]}"; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  begun=$SECONDS
  # No display: SDL's dummy video driver; fixed iteration counts shrink to a few.
  status=0
  SDL_VIDEODRIVER=dummy VELMORA_BENCH_SMOKE=1 timeout 300 "$program" --benchmark_min_time=0.0001 \
    --benchmark_out="$report" --benchmark_out_format=json >/dev/null 2>"$report.err" || status=$?
  if [ $status -ne 0 ]; then
    echo "bench-smoke: $name failed (status $status)"; tail -n 20 "$report.err"; failed=1; continue
  fi
  if grep -q '"error_occurred": true' "$report"; then
    echo "bench-smoke: $name reports an error:"; grep -B2 -A2 '"error_message"' "$report" | head -n 20; failed=1; continue
  fi
  echo "bench-smoke: $name ran ($((SECONDS - begun)) s)"
done
rm -f "$report.err"
echo "bench-smoke: $((SECONDS - started)) s in all"
exit $failed
