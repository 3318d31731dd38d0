#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libjpeg-dev libpng-dev
  nlohmann-json3-dev fonts-dejavu-core libgif-dev libexif-dev libv4l-dev
  fonts-noto-color-emoji unicode-data openclipart-svg ruby-gemojione tuxpaint-stamps-default librsvg2-dev
  appstream desktop-file-utils gettext unicode-cldr-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
