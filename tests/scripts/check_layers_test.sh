#!/usr/bin/env bash
# The layer check on small trees: a tree that follows the table passes, and
# each planted wrong include fails the check with its file and line.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

plant() {  # FILE LINE...: writes FILE below the tree with the given lines
  local file=$work/tree/$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}

fresh_tree() {
  rm -rf "$work/tree"
  plant src/platform/core/raster.h '#pragma once'
  plant src/puzzle/puzzle.h '#pragma once' '#include "platform/core/raster.h"'
  plant src/gamescene/view.cpp '#include "gamescene/view.h"' '#include "puzzle/puzzle.h"' '#include <vector>'
  plant app/main.cpp '#include "gamescene/view.h"' '#include "platform/sdl/window.h"'
}

expect() {  # NAME WANTED-STATUS WANTED-TEXT
  local name=$1 wanted=$2 text=$3 output status
  output=$(bash "$check" "$work/tree" 2>&1)
  status=$?
  if [[ $status -ne $wanted ]]; then
    echo "FAIL $name: status $status, wanted $wanted"$'\n'"$output"
    failures=$((failures + 1))
  elif [[ -n $text && $output != *"$text"* ]]; then
    echo "FAIL $name: output lacks '$text'"$'\n'"$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

fresh_tree
expect "a tree that follows the table passes" 0 "every include follows the layer table"

fresh_tree
plant src/puzzle/model.cpp '#include "puzzle/puzzle.h"' '' '#include "gamescene/view.h"'
expect "the model including a view fails at its line" 1 "src/puzzle/model.cpp:3: puzzle may not include gamescene (gamescene/view.h)"

fresh_tree
plant src/platform/core/files.cpp '#include "platform/ui/image.h"'
expect "the engine's core including its UI fails" 1 "src/platform/core/files.cpp:1: platform/core may not include platform/ui"

fresh_tree
plant src/storage/save.cpp '  #  include "library/image_data.h"'
expect "an indented include is seen too" 1 "src/storage/save.cpp:1: storage may not include library"

fresh_tree
plant src/storage/persistent_data.h '#include "library/other.h"'
expect "a known exception covers only its own header" 1 "src/storage/persistent_data.h:1: storage may not include library (library/other.h)"

fresh_tree
plant src/gamescene/window.cpp '#include <SDL.h>'
expect "SDL outside the backends fails" 1 "src/gamescene/window.cpp:1:#include <SDL.h>"

# A table row naming a layer above it is refused: no edge may run back up.
fresh_tree
sed 's|^platform/core:$|platform/core: platform/ui|' "$check" >"$work/upward-check.sh"
check_upward=$work/upward-check.sh
output=$(bash "$check_upward" "$work/tree" 2>&1)
if [[ $? -eq 1 && $output == *"layer table: platform/core may include platform/ui, which is not a layer below it"* ]]; then
  echo "ok   a table edge that runs back up is refused"
else
  echo "FAIL a table edge that runs back up is refused"$'\n'"$output"
  failures=$((failures + 1))
fi

exit $((failures > 0))
