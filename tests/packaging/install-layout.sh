#!/usr/bin/env bash
# cmake --install into a temporary prefix gives a working program: every file where the
# desktop looks for it, AppStream's check of the whole tree, and the installed program finding
# its bundle under share/voltaro.
set -euo pipefail
BUILD_DIR=${1:?usage: install-layout.sh BUILD_DIR APP_ID}
APP_ID=${2:?usage: install-layout.sh BUILD_DIR APP_ID}

root=$(mktemp -d /tmp/voltaro-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD_DIR" --prefix "$root/usr" >"$root/install.log" || fail "install: $(cat "$root/install.log")"

expected=(
    bin/voltaro
    share/voltaro/Info.plist
    share/voltaro/Resources/MainWindow.ui
    share/voltaro/Resources/Voltaro.tif
    share/voltaro/Resources/Single_Charge_8.tif
    share/voltaro/Resources/de.lproj/Voltaro.qm
    share/voltaro/Resources/fr.lproj/Voltaro.qm
    "share/applications/$APP_ID.desktop"
    "share/icons/hicolor/scalable/apps/$APP_ID.svg"
    "share/metainfo/$APP_ID.metainfo.xml"
    share/man/man1/voltaro.1
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/usr/$file" ] || fail "not installed: $file"
done
[ -x "$root/usr/bin/voltaro" ] || fail "bin/voltaro is not executable"
# The modules loaded when first needed, in <libdir>/voltaro (lib, or lib/<triplet> under /usr).
for module in voltaro_http.so voltaro_plist.so; do
    find "$root/usr/lib" -path "*/voltaro/$module" -type f | grep -q . || fail "not installed: <libdir>/voltaro/$module"
done
[ "$(stat -c %a "$root/usr/share/applications/$APP_ID.desktop")" = 644 ] || fail "the desktop entry is not 644"

# The installed program and modules hold no fake of the testing library.
mapfile -t shipped < <(find "$root/usr/bin/voltaro" "$root/usr/lib" -type f \( -name voltaro -o -name 'voltaro_*.so' \))
bash "$(dirname "$0")/no-fakes.sh" "$(dirname "$0")/../../src/testing" "${shipped[@]}" || fail "a fake is shipped"

# The metadata, its desktop entry and its release list, checked together.
appstreamcli validate-tree --no-net "$root" >"$root/validate.log" 2>&1 || fail "$(cat "$root/validate.log")"

# Installed, the program finds its bundle under ../share/voltaro and the plist module in
# <libdir>/voltaro, both from its own folder: the build line needs the two.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/voltaro" --version) || fail "--version failed"
printf '%s\n' "$version" | grep -qE '^Build [0-9]+ \[.+\]$' || fail "no build line from the installed bundle: $version"
# ... and its translations in the bundle's localization folders.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=de "$root/usr/bin/voltaro" --help) || fail "--help failed"
printf '%s\n' "$help" | grep -qx 'Aufruf: voltaro \[Optionen\]' || fail "the installed program's help is not German: $help"
echo "PASS: installed into $root/usr"
