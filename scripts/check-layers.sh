#!/usr/bin/env bash
# The layer check: fails on an include that runs against the layer table,
# naming the file and line. Usage: scripts/check-layers.sh [ROOT] (default:
# the repository this script is in).
#
# 1. Folder to folder. Every folder under src/ (and each folder of
#    src/platform/) is a layer; app/ and tools/ sit on top. A file may
#    include headers of its own folder and of the folders its row names.
#    Rows list the layers lowest first, and a row may name only rows above
#    it, so no allowed include runs back up (the check refuses a table
#    that breaks this). Tests and benchmarks may include any layer.
# 2. SDL headers only in the SDL and headless backends, and in the
#    backend's own tests named below.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# layer: the layers it may include
table='
platform/core:
platform/input: platform/core
platform/scene: platform/core platform/input
platform/render: platform/core
platform/device: platform/core
platform/audio: platform/core
platform/ui: platform/core platform/input platform/scene platform/render
platform/sdl: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui
platform/headless: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui platform/sdl
platform/web: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui
pixelart:
catalogue: platform/core
frame: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui
ads: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui frame
puzzle: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui pixelart frame
storage: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui pixelart frame puzzle
painting: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui pixelart frame ads puzzle storage
gamescene: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui pixelart frame ads puzzle storage painting
library: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui pixelart catalogue frame ads puzzle storage painting gamescene
import: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui pixelart catalogue frame ads puzzle storage painting gamescene library
app: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui platform/sdl platform/headless platform/web pixelart catalogue frame ads puzzle storage painting gamescene library import
tools: platform/core platform/input platform/scene platform/render platform/device platform/audio platform/ui platform/sdl platform/headless pixelart catalogue frame ads puzzle storage painting gamescene library import app
'

# Includes that run against the table today, each to be removed by moving
# the code it needs down. Exact "file -> header" pairs: no new one may join.
known='
src/frame/palete_tabs.cpp -> painting/draw_controller.h
src/frame/main_menu_manager.cpp -> library/import_popup.h
src/storage/persistent_data.h -> library/image_data.h
src/storage/persistent_data.cpp -> import/texture_scale.h
src/gamescene/finish_screen.cpp -> import/texture_scale.h
src/gamescene/replay_gif.cpp -> import/texture_scale.h
src/gamescene/game_scene_manager.cpp -> library/finish_record.h
'

status=0
# The layer of a path below the root, or of an include's first folders.
layer_of() {
  local path=$1
  case $path in
    src/platform/*) path=${path#src/}; echo "${path%%/*}/$(cut -d/ -f2 <<<"$path")" ;;
    src/*) path=${path#src/}; echo "${path%%/*}" ;;
    platform/*/*) echo "$(cut -d/ -f1-2 <<<"$path")" ;;
    app/* | tools/*) echo "${path%%/*}" ;;
    */*) echo "${path%%/*}" ;;
  esac
}

# The table: every name a row allows must be a row above it.
declare -A allowed seen
while IFS=: read -r name deps; do
  [[ -z $name ]] && continue
  for dep in $deps; do
    if [[ -z ${seen[$dep]:-} ]]; then
      echo "layer table: $name may include $dep, which is not a layer below it" >&2
      status=1
    fi
    allowed["$name $dep"]=1
  done
  seen[$name]=1
done <<<"$table"

declare -A exception
while read -r line; do
  [[ -n $line ]] && exception["$line"]=1
done <<<"$known"

offenders=()
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  header=$(sed -E 's/^[^"]*"([^"]+)".*/\1/' <<<"${rest#*:}")
  from=$(layer_of "$file")
  to=$(layer_of "$header")
  [[ -z $to || -z ${seen[$to]:-} || $from == "$to" ]] && continue
  [[ -n ${allowed["$from $to"]:-} || -n ${exception["$file -> $header"]:-} ]] && continue
  offenders+=("$file:$line: $from may not include $to ($header)")
done < <(grep -rnE '^\s*#\s*include\s*"[a-z_]+/' src app tools --include='*.h' --include='*.cpp' 2>/dev/null || true)

if ((${#offenders[@]})); then
  echo "These includes run against the layer table in scripts/check-layers.sh:" >&2
  printf '%s\n' "${offenders[@]}" >&2
  status=1
fi

# SDL. The exceptions are named here with their reason:
#  - tools/: build-time programs, not part of the game (the catalogue builder
#    renders the emoji font through SDL2_ttf);
#  - the tests and the benchmark of the SDL backend itself (with the tests'
#    hidden-window fixture), which open a window or compare the backend with
#    SDL's own routines.
backend_checks='^(tests/platform/(image_codec_test|sdl_window_test|sdl_window_frame_test|window_surface_renderer_test)\.cpp|tests/platform/hidden_window\.h|bench/window_frame\.cpp):'
sdl=$(grep -rnE '^\s*#\s*include\s*[<"]SDL[^>"]*[>"]' src app tests bench \
        --include='*.h' --include='*.cpp' 2>/dev/null |
      grep -vE '^src/platform/(sdl|headless)/' | grep -vE "$backend_checks" || true)
if [[ -n "$sdl" ]]; then
  echo "SDL may be included only under src/platform/sdl and src/platform/headless" >&2
  echo "(and in the backend's own tests named in scripts/check-layers.sh):" >&2
  echo "$sdl" >&2
  status=1
fi

if ((status == 0)); then
  echo "layers: every include follows the layer table; no SDL include outside the backends"
fi
exit $status
