#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in
# the normal build and once under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

# Layering: SDL only in its backends; every header compiles on its own.
bash scripts/check-layers.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
cmake --build --preset default -j "$jobs" --target velmora_check_headers
ctest --preset default -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
