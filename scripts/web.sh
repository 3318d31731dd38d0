#!/usr/bin/env bash
# The browser build.
#   bash scripts/web.sh          installs what is missing, builds the game to
#                                WebAssembly into build-web/ as an installable,
#                                offline app (manifest.webmanifest, sw.js, icons,
#                                hashed and precompressed files)
#   bash scripts/web.sh serve    serves build-web/ on http://127.0.0.1:8080
#   bash scripts/web.sh test [SHOT_DIR]
#                                builds, then plays the build in headless
#                                Chromium (tests/web/browser_test.mjs),
#                                keeping its screenshots in SHOT_DIR if given
#   bash scripts/web.sh libraries   only the WebAssembly libraries
# SDL2, SDL2_ttf (with FreeType), SDL2_image, libpng (with zlib), libjpeg,
# giflib and libexif come from Debian's source packages, built once with emcmake and kept under ~/.cache/velmora-web/,
# keyed by the source package versions.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# Debian's emscripten runs offline only when node finds Debian's modules.
export NODE_PATH=/usr/share/nodejs
cache_root=${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq -o DPkg::Lock::Timeout=600
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# Adds source lines for the archive the binary packages come from (the same
# addresses, suites and components), once.
enable_source_lines() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return 0; fi
  local list=/etc/apt/sources.list.d/velmora-web-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n '/^Types:.*\bdeb\b/,/^$/p' /etc/apt/sources.list.d/debian.sources |
      sed 's/^Types:.*/Types: deb-src/' | "${sudo_cmd[@]}" tee "$list.sources" >/dev/null
  fi
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb\s' /etc/apt/sources.list | sed 's/^deb\s/deb-src /' |
      "${sudo_cmd[@]}" tee "$list.list" >/dev/null || true
  fi
  "${sudo_cmd[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
}

source_version() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# Unpacks Debian's source package $1 into $2 (once) and prints the folder.
# The newest version comes first; one the archive cannot hand out (a source
# list ahead of its pool) gives way to the next older one.
fetch_source() {
  local package=$1 into=$2 dir version
  mkdir -p "$into"
  dir=$(find "$into" -mindepth 1 -maxdepth 1 -type d | head -1)
  if [ -z "$dir" ]; then
    for version in $(apt-cache showsrc --only-source "$package" | awk '/^Version:/ {print $2}' | sort -rV); do
      if (cd "$into" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
        echo "$package $version" >>"$cache_root/$key/versions"
        break
      fi
      rm -rf "${into:?}"/*
    done
    dir=$(find "$into" -mindepth 1 -maxdepth 1 -type d | head -1)
  fi
  [ -n "$dir" ] || { echo "web.sh: cannot fetch the source package $package" >&2; return 1; }
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix.
em_cmake_install() {
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
}

build_libraries() {
  install_packages emscripten dpkg-dev nlohmann-json3-dev fonts-dejavu-core ninja-build cmake python3-fonttools nodejs
  enable_source_lines
  local key
  # The recipe's revision leads the key, so a changed recipe builds afresh.
  local sources=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-ttf libsdl2-image giflib) key="r2_" p
  for p in "${sources[@]}"; do key+="${p}-$(source_version "$p")_"; done
  key=${key%_}
  key=${key//[:+~]/_}
  prefix=$cache_root/$key/prefix
  if [ -f "$cache_root/$key/done" ]; then build_exif; return 0; fi
  echo "Building zlib, libpng, libjpeg, FreeType, SDL2, SDL2_ttf, SDL2_image and giflib for WebAssembly into $cache_root/$key"
  local work=$cache_root/$key/work
  rm -rf "$work" "$prefix" "$cache_root/$key/versions"
  mkdir -p "$work" "$prefix"

  local src
  # zlib's own configure script (its CMake file wants Windows files that
  # Debian's source leaves out): the static library and its two headers.
  src=$(fetch_source zlib "$work/zlib-src") || return 1
  (cd "$src" && emconfigure ./configure --static && emmake make -j "$jobs" libz.a) >"$work/zlib.log" 2>&1 ||
    { tail -40 "$work/zlib.log"; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$src/libz.a" "$prefix/lib/"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"

  src=$(fetch_source libpng1.6 "$work/png-src") || return 1
  em_cmake_install "$src" "$work/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"

  src=$(fetch_source libjpeg-turbo "$work/jpeg-src") || return 1
  # Its size_t probe cannot read a WebAssembly object: wasm32 has 4 bytes.
  em_cmake_install "$src" "$work/jpeg" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DSIZE_T=4 -DHAVE_SIZE_T=TRUE

  src=$(fetch_source freetype "$work/freetype-src") || return 1
  # With the zlib above: FreeType's own copy would clash with it at link time.
  em_cmake_install "$src" "$work/freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  src=$(fetch_source libsdl2 "$work/sdl2-src") || return 1
  em_cmake_install "$src" "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

  src=$(fetch_source libsdl2-ttf "$work/ttf-src") || return 1
  em_cmake_install "$src" "$work/ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON

  src=$(fetch_source libsdl2-image "$work/image-src") || return 1
  em_cmake_install "$src" "$work/image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON

  # giflib has a plain makefile: the library alone, with emcc and emar.
  src=$(fetch_source giflib "$work/gif-src") || return 1
  emmake make -C "$src" -j "$jobs" libgif.a >"$work/gif.log" 2>&1 || { tail -40 "$work/gif.log"; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$src/libgif.a" "$prefix/lib/"
  cp "$src/gif_lib.h" "$prefix/include/"

  # nlohmann-json is header-only: its headers and CMake files join the prefix.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  rm -rf "$work"
  touch "$cache_root/$key/done"
  build_exif
}

# libexif (the orientation of imported photos) joins the same prefix, keyed
# by its own version, so adding it kept the other libraries' build.
build_exif() {
  local version work src
  version=$(source_version libexif)
  version=${version//[:+~]/_}
  [ -f "$cache_root/$key/exif-$version.done" ] && return 0
  work=$cache_root/$key/exif-work
  rm -rf "$work"
  mkdir -p "$work"
  src=$(fetch_source libexif "$work/exif-src") || return 1
  # Debian's source has no configure script: the library's C files are
  # compiled as they stand, with the two headers its configure would write.
  printf '#define GETTEXT_PACKAGE "libexif-12"\n#define HAVE_LOCALTIME_R 1\n' >"$src/config.h"
  printf '#include <stdint.h>\n' >"$src/libexif/_stdint.h"
  (cd "$src" && for c in libexif/*.c libexif/*/*.c; do
      emcc -O2 -I. -Ilibexif -c "$c" -o "$work/$(echo "$c" | tr / _).o" || exit 1
    done && emar rcs "$prefix/lib/libexif.a" "$work"/*.o) >"$work/exif.log" 2>&1 ||
    { tail -40 "$work/exif.log"; return 1; }
  mkdir -p "$prefix/include/libexif"
  cp "$src"/libexif/exif-*.h "$src/libexif/_stdint.h" "$prefix/include/libexif/"
  rm -rf "$work"
  touch "$cache_root/$key/exif-$version.done"
}

# The picture catalogue is made by a desktop program from Debian's emoji font;
# the desktop build (build/) makes it once and the browser build packs it.
# The program also draws the app's icons.
build_catalogue() {
  catalogue=$root/build/assets/catalogue
  if [ -f "$catalogue/catalogue.pack" ] && [ -f "$catalogue/catalogue.json" ] && [ -x "$root/build/velmora" ]; then return 0; fi
  bash "$root/scripts/install-deps.sh"
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" --target velmora_catalogue_asset velmora
}

# The icons of the installed app: the manifest's 192 and 512, the Apple
# touch icon and the favicon, drawn by the desktop program.
make_icons() {
  local icons=$root/build-web/icons size name
  mkdir -p "$icons"
  for size in 192 512 180 32; do
    case $size in
      180) name=apple-touch-icon.png ;;
      32) name=favicon.png ;;
      *) name=icon-$size.png ;;
    esac
    "$root/build/velmora" icon "$icons/$name" --size "$size" >/dev/null
  done
}

build_game() {
  build_catalogue
  build_libraries
  # Libraries of other versions live elsewhere: configure afresh.
  if [ -f "$root/build-web/CMakeCache.txt" ] && ! grep -qF "CMAKE_PREFIX_PATH:UNINITIALIZED=$prefix" "$root/build-web/CMakeCache.txt"; then
    rm -f "$root/build-web/CMakeCache.txt"
  fi
  emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF -DVELMORA_WEB_CATALOGUE="$catalogue" >/dev/null
  cmake --build "$root/build-web" -j "$jobs"
  make_icons
  node "$root/scripts/web-package.mjs" "$root/build-web" "$root/build-web/icons"
  local f
  for f in index.wasm index.data index.js; do
    echo "build-web/$f: $(stat -c %s "$root/build-web/$f") bytes, $(gzip -9 -c "$root/build-web/$f" | wc -c) gzipped"
  done
  echo "Built: build-web/index.html, manifest.webmanifest, sw.js (bash scripts/web.sh serve)"
}

serve() {
  [ -f "$root/build-web/index.html" ] || build_game
  install_packages nodejs
  exec node "$root/tests/web/serve.mjs" "$root/build-web" 8080
}

# puppeteer-core drives Debian's chromium; it is kept beside the libraries.
puppeteer_version=26.3.0
browser_test() {
  build_game
  install_packages nodejs chromium
  command -v npm >/dev/null || install_packages npm
  local modules=$cache_root/puppeteer-core-$puppeteer_version
  if [ ! -f "$modules/done" ]; then
    rm -rf "$modules"
    mkdir -p "$modules"
    npm install --prefix "$modules" --no-audit --no-fund --loglevel=error "puppeteer-core@$puppeteer_version"
    touch "$modules/done"
  fi
  VELMORA_NODE_MODULES="$modules/node_modules" timeout 600 node "$root/tests/web/browser_test.mjs" "$root/build-web" "$@"
}

case "${1:-build}" in
  build) build_game ;;
  libraries) build_libraries ;;
  serve) serve ;;
  test) shift; browser_test "$@" ;;
  *) echo "usage: bash scripts/web.sh [build|libraries|serve|test [SHOT_DIR]]" >&2; exit 2 ;;
esac
