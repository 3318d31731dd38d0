#!/usr/bin/env bash
# Fails when code outside the SDL and headless backends includes an SDL
# header: the game, the engine, their tests and benchmarks see only
# platform/ interfaces. The exceptions are named here with their reason:
#  - tools/: build-time programs, not part of the game (the catalogue builder
#    renders the emoji font through SDL2_ttf);
#  - the tests and the benchmark of the SDL backend itself (with the tests'
#    hidden-window fixture), which open a window or compare the backend with
#    SDL's own routines.
set -euo pipefail
cd "$(dirname "$0")/.."
backend_checks='^(tests/platform/(image_codec_test|sdl_window_test|sdl_window_frame_test|window_surface_renderer_test)\.cpp|tests/platform/hidden_window\.h|bench/window_frame\.cpp):'
offenders=$(grep -rnE '^\s*#\s*include\s*[<"]SDL[^>"]*[>"]' src app tests bench \
              --include='*.h' --include='*.cpp' |
            grep -vE '^src/platform/(sdl|headless)/' | grep -vE "$backend_checks" || true)
if [[ -n "$offenders" ]]; then
  echo "SDL may be included only under src/platform/sdl and src/platform/headless" >&2
  echo "(and in the backend's own tests named in scripts/check-layers.sh):" >&2
  echo "$offenders" >&2
  exit 1
fi
echo "layers: no SDL include outside the backends"
