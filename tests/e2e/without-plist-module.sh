#!/usr/bin/env bash
# A program without its plist module (no voltaro_plist.so beside it nor installed): --version
# still prints the name and version from the bundle's strings file (old-style text, read by
# the program itself), leaves out the build line (an XML file), exits 0 and says once on the
# console which module is missing.
VOLTARO=${1:?usage: without-plist-module.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$E2E_WORK/bin"
cp "$VOLTARO" "$E2E_WORK/bin/voltaro"
ln -s "$(dirname "$VOLTARO")/Voltaro.bundle" "$E2E_WORK/bin/Voltaro.bundle"

status=0
"$E2E_WORK/bin/voltaro" --version >"$E2E_WORK/out" 2>"$E2E_WORK/err" || status=$?
if grep -q 'Build ' "$E2E_WORK/out" && [ ! -s "$E2E_WORK/err" ]; then
    echo "SKIP: an installed plist module was found: $(cat "$E2E_WORK/out")"
    exit 0
fi
[ "$status" -eq 0 ] || fail "--version exited $status: $(cat "$E2E_WORK/err")"
[ "$(cat "$E2E_WORK/out")" = "Voltaro 1.0.0" ] || fail "--version printed: $(cat "$E2E_WORK/out")"
[ "$(wc -l <"$E2E_WORK/err")" -eq 1 ] || fail "the console: $(cat "$E2E_WORK/err")"
grep -qE "Voltaro\[[0-9]+\] Property lists: the plist module is not in $E2E_WORK/bin/voltaro_plist.so, " "$E2E_WORK/err" ||
    fail "the console: $(cat "$E2E_WORK/err")"
echo "PASS: without the plist module"
