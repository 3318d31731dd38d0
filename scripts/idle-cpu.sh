#!/bin/bash
# Idle CPU of the game window in each scene, under a virtual X server.
#   bash scripts/idle-cpu.sh [BUILD_DIR] [SECONDS]
# Starts Xvfb on display :53 (or $IDLE_DISPLAY), opens the game at 540 x 960,
# walks through the scenes with xdotool and, in each, reads the process's
# CPU time over SECONDS of idling (default 10). Needs Xvfb and xdotool;
# with IDLE_SHOTS=DIR it also saves each scene's screen there (ImageMagick).
set -euo pipefail
BUILD=${1:-build}
SECONDS_IDLE=${2:-10}
DISPLAY_NUMBER=${IDLE_DISPLAY:-:53}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'kill "$GAME" "$XVFB" 2>/dev/null || true; rm -rf "$WORK"' EXIT

Xvfb "$DISPLAY_NUMBER" -screen 0 1080x1920x24 >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=$DISPLAY_NUMBER
sleep 1
"$ROOT/$BUILD/velmora" --data-dir "$WORK/data" --import "$ROOT/tests/data/pictures/blocks.jpg" &
GAME=$!
sleep 3
WINDOW=$(xdotool search --sync --name Velmora | head -n 1)

# Taps window pixel X Y (540 x 960 window, origin top-left), then lets it settle.
tap() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
  sleep 2
}
ticks() { awk '{print $14 + $15}' "/proc/$GAME/stat"; }
measure() {
  local before after
  before=$(ticks)
  sleep "$SECONDS_IDLE"
  after=$(ticks)
  printf '%-26s %6.2f %% of a core\n' "$1" "$(echo "($after - $before) * 100 / $(getconf CLK_TCK) / $SECONDS_IDLE" | bc -l)"
  if [ -n "${IDLE_SHOTS:-}" ]; then import -window root "$IDLE_SHOTS/$(echo "$1" | tr -c 'a-z0-9\n' '-').png"; fi
}

measure "menu (library)"
tap 405 908; measure "menu (my works)"
tap 135 908; tap 420 50; measure "menu (info box)"
tap 270 595; tap 488 50; measure "menu (import popup)"
tap 459 336; tap 116 247; sleep 1; measure "game scene"
tap 486 50; measure "game scene (zoomed in)"
tap 414 50; sleep 1; measure "game scene (finish card)"
tap 270 788; sleep 1; tap 488 50; tap 174 558; sleep 2; measure "import editor"
