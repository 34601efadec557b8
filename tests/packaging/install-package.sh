#!/usr/bin/env bash
# The Debian package on this machine (as root): builds it with scripts/package, checks it with
# lintian, installs it with apt, checks the installed files, runs /usr/bin/voltaro --version
# and one start and quit of the installed program on a fake battery under a private Xvfb,
# then purges it and checks that nothing is left.
#
#   tests/packaging/install-package.sh [BUILD_DIR]
#
# BUILD_DIR is scripts/package's (default build-package). A voltaro package that was already
# installed is left alone: the test refuses to run rather than replace it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="${1:-build-package}"
app_id=org.example.vesk.Voltaro

say() { echo "install-package: $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
installed() { [ "$(dpkg-query -W -f='${Status}' voltaro 2>/dev/null)" = "install ok installed" ]; }
installed && fail "a voltaro package is already installed; this test does not replace it"

# Whatever happens, the machine is left without the package.
installed_here=0
log=$(mktemp /tmp/voltaro-package.XXXXXX)
cleanup() {
    if ((installed_here)); then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y voltaro >/dev/null 2>&1 || true
    fi
    rm -f "$log"
}
trap cleanup EXIT

say "building the package"
deb=$("$root/scripts/package" "$build_dir" 2>"$log" | tail -1) || fail "scripts/package failed: $(tail -30 "$log")"
[ -f "$deb" ] || fail "scripts/package printed no package: $deb"
say "built $deb"

# Lintian warns that it runs as root; only its findings matter here.
lintian_status=0
lintian --fail-on error,warning "$deb" >"$log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian objects to the package"

# Qt's own texts in the user's language (dialog buttons) come from Qt's translations.
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "no dependency on Qt's translations: $(dpkg-deb -f "$deb" Depends)"

installed_here=1
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$log" 2>&1 ||
    fail "apt-get install: $(cat "$log")"
installed || fail "apt-get did not install the package"

for file in /usr/bin/voltaro /usr/share/voltaro/Info.plist /usr/share/voltaro/Resources/MainWindow.ui \
    /usr/share/voltaro/Resources/Voltaro.tif /usr/share/voltaro/Resources/de.lproj/Voltaro.qm \
    /usr/share/voltaro/Resources/fr.lproj/Voltaro.qm "/usr/share/applications/$app_id.desktop" \
    "/usr/share/icons/hicolor/16x16/apps/$app_id.png" "/usr/share/icons/hicolor/512x512/apps/$app_id.png" \
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" "/usr/share/metainfo/$app_id.metainfo.xml" \
    /usr/share/man/man1/voltaro.1.gz /usr/share/doc/voltaro/copyright /usr/share/doc/voltaro/changelog.Debian.gz \
    "/usr/lib/$multiarch/voltaro/voltaro_http.so" "/usr/lib/$multiarch/voltaro/voltaro_plist.so"; do
    [ -f "$file" ] || fail "not installed: $file"
done
desktop-file-validate "/usr/share/applications/$app_id.desktop" || fail "the installed desktop entry"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null || fail "the installed metadata"
[ "$(man -w voltaro)" = /usr/share/man/man1/voltaro.1.gz ] || fail "man does not find voltaro(1)"

# The packaged program and modules, stripped, hold no fake of the testing library either.
bash "$root/tests/packaging/no-fakes.sh" "$root/src/testing" /usr/bin/voltaro \
    "/usr/lib/$multiarch/voltaro/voltaro_http.so" "/usr/lib/$multiarch/voltaro/voltaro_plist.so" ||
    fail "the package ships a fake"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/voltaro --version) || fail "voltaro --version failed"
say "installed: $(printf '%s' "$version" | tr '\n' ' ')"
printf '%s\n' "$version" | grep -qxE 'Build [0-9]+ \[.+\]' || fail "no build line: $version"

# One start and quit of the installed program, as the end-to-end tests run the built one.
(
    VOLTARO=/usr/bin/voltaro
    source "$root/tests/e2e/lib.sh"
    start_on_discharging_battery
    stop_voltaro
    log=$(log_file_messages)
    grep -qx -- "--- Voltaro started" <<<"$log" || fail "no start line in the log: $log"
    grep -qx -- "--- Voltaro terminated" <<<"$log" || fail "no terminated line in the log: $log"
)

say "removing the package"
DEBIAN_FRONTEND=noninteractive apt-get purge -y voltaro >"$log" 2>&1 || fail "apt-get purge: $(cat "$log")"
installed_here=0
! dpkg-query -W -f='${Status}' voltaro 2>/dev/null | grep -q installed || fail "the package is still installed"
for path in /usr/bin/voltaro /usr/share/voltaro "/usr/lib/$multiarch/voltaro" "/usr/share/applications/$app_id.desktop" \
    "/usr/share/icons/hicolor/48x48/apps/$app_id.png" "/usr/share/metainfo/$app_id.metainfo.xml" \
    /usr/share/man/man1/voltaro.1.gz /usr/share/doc/voltaro; do
    [ ! -e "$path" ] || fail "left behind after purge: $path"
done
echo "PASS: the package installs, runs and goes away"
