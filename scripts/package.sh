#!/usr/bin/env bash
# The Debian package.
#   bash scripts/package.sh [-DVAR=VALUE ...]
#                              installs what is missing, builds
#                              build-package/packages/velmora_VERSION_ARCH.deb
#                              with CPack and checks it: its file list, its
#                              control fields, its desktop entry and AppStream
#                              metadata; then, as root where overlayfs works,
#                              installs it with apt-get into a throwaway copy
#                              of this system (no network) and starts the
#                              installed game the way its desktop entry does.
#                              Arguments go to cmake: a release names its
#                              own VELMORA_HOMEPAGE_URL, VELMORA_SCREENSHOT_URL,
#                              VELMORA_MAINTAINER, VELMORA_PROJECT_LICENSE.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-package
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
  -DVELMORA_LINK_SYSTEM_FONTS=ON "$@" >/dev/null
rm -rf "$build/packages"
cmake --build "$build" -j "$jobs" --target package
deb=$(ls "$build"/packages/velmora_*.deb)
echo "package: $deb ($(du -h "$deb" | cut -f1))"

fail() { echo "package check: $*" >&2; exit 1; }
app_id=org.velmora.Velmora

# Every file the game needs is inside; the fonts are links into their package.
list=$(dpkg-deb -c "$deb")
for file in ./usr/bin/velmora ./usr/share/velmora/catalogue/catalogue.json ./usr/share/velmora/catalogue/catalogue.pack \
            ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
            ./usr/share/doc/velmora/copyright \
            ./usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$app_id.png; do
  grep -q " $file\( \|$\)" <<<"$list" || fail "$file is not in the package"
done
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  grep -q " ./usr/share/velmora/fonts/$font -> /usr/share/fonts/truetype/dejavu/$font$" <<<"$list" ||
    fail "the font $font is not linked to the system's DejaVu fonts"
done
if ls po/*.po >/dev/null 2>&1; then
  for po in po/*.po; do
    lang=$(basename "$po" .po)
    grep -q " ./usr/share/velmora/locale/$lang/LC_MESSAGES/velmora.mo$" <<<"$list" || fail "the $lang translation is not in the package"
  done
fi

# Control fields: the libraries the program links and the fonts it draws with.
[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "the package is not named velmora"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libpng16-16 libjpeg62-turbo libgif7 libexif12 libv4l-0 \
           libstdc++6 libc6 fonts-dejavu-core; do
  sed 's/, /\n/g; s/ (/\n/g' <<<"$depends" | grep -qxF "$dep" || fail "Depends lacks $dep"
done

# The maintainer and home page the build was given (placeholders unless set).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$(cached VELMORA_MAINTAINER)" ] || fail "the Maintainer field is not VELMORA_MAINTAINER"
grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' <<<"$(dpkg-deb -f "$deb" Maintainer)" || fail "the Maintainer field is not 'name <address>'"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$(cached VELMORA_HOMEPAGE_URL)" ] || fail "the Homepage field is not VELMORA_HOMEPAGE_URL"
if grep -q 'example\.org' <<<"$(dpkg-deb -f "$deb" Maintainer Homepage)"; then
  echo "package check: the maintainer and home page are placeholders; a release sets them (README: The Debian package)"
fi

# What a desktop and a software centre read passes their validators, in every language.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net --strict "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$unpacked/usr/share/applications/$app_id.desktop"
grep -qx 'Exec=/usr/bin/velmora' "$unpacked/usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not start /usr/bin/velmora"
grep -qF "<url type=\"homepage\">$(cached VELMORA_HOMEPAGE_URL)</url>" "$unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata does not name VELMORA_HOMEPAGE_URL"
for lang in $(grep -v '^#' po/LINGUAS); do
  grep -q "^Comment\[$lang\]=" "$unpacked/usr/share/applications/$app_id.desktop" || fail "the desktop entry has no $lang comment"
  grep -q "<summary xml:lang=\"$lang\">" "$unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata has no $lang summary"
done

# Installing for real, into a copy-on-write view of this system that is
# thrown away afterwards: apt-get resolves the dependencies from what is
# installed and may download nothing.
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "package check: not root, so not installed for real (README: Installing the package)"
  echo "package check: 1 passed, 0 failed"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$unpacked" "$scratch"' EXIT
mkdir -p "$scratch"/{upper,work,root}
cp "$deb" "$scratch/velmora.deb"  # apt-get takes a local file by a ./ path
cat > "$scratch/inside.sh" <<'INSIDE'
set -euo pipefail
root=$1/root
mount -t overlay overlay -o "lowerdir=/,upperdir=$1/upper,workdir=$1/work" "$root"
mount --rbind /dev "$root/dev"
mount -t proc proc "$root/proc"
mount -t tmpfs tmpfs "$root/tmp"
cp "$1/velmora.deb" "$root/tmp/"
# No package sources: apt-get can only take what is installed already.
mkdir "$root/tmp/no-sources.d" && : > "$root/tmp/no-sources.list"
chroot "$root" sh -c 'cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  -o Dir::Etc::SourceList=/tmp/no-sources.list -o Dir::Etc::SourceParts=/tmp/no-sources.d ./velmora.deb' >/dev/null
chroot "$root" dpkg -s velmora | grep -q '^Status: install ok installed'
# Start the game as the desktop menu does, without a window.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.velmora.Velmora.desktop")
printf 'wait 100\nshot /tmp/menu.png\n' > "$root/tmp/script.txt"
chroot "$root" env HOME=/tmp $exec_line --headless --data-dir /tmp/data --script /tmp/script.txt 2> "$root/tmp/errors.txt"
[ -s "$root/tmp/menu.png" ] || { cat "$root/tmp/errors.txt"; echo "the installed game drew nothing"; exit 1; }
if grep -qi font "$root/tmp/errors.txt"; then cat "$root/tmp/errors.txt"; echo "the installed game found no fonts"; exit 1; fi
cp "$root/tmp/menu.png" "$1/menu.png"
INSIDE
unshare -m --propagation private bash "$scratch/inside.sh" "$scratch" || fail "installing the package failed"
[ -s "$scratch/menu.png" ] || fail "the installed game drew nothing"
echo "package check: installed with apt-get in a throwaway root and started from its desktop entry"
echo "package check: 2 passed, 0 failed"
