#!/usr/bin/env bash
# Fails when game or engine code outside the SDL and headless backends
# includes an SDL header: everything else sees only platform/ interfaces.
set -euo pipefail
cd "$(dirname "$0")/.."
offenders=$(grep -rnE '^\s*#\s*include\s*[<"]SDL[^>"]*[>"]' src app \
              --include='*.h' --include='*.cpp' |
            grep -vE '^src/platform/(sdl|headless)/' || true)
if [[ -n "$offenders" ]]; then
  echo "SDL may be included only under src/platform/sdl and src/platform/headless:" >&2
  echo "$offenders" >&2
  exit 1
fi
echo "layers: no SDL include outside the backends"
