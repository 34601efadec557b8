#!/usr/bin/env bash
# The files made from the version history: the AppStream release list and the Debian
# changelog of a small history, newest first, escaped and wrapped; and a history that cannot
# make them stops the build with a message that says why.
set -euo pipefail
SCRIPT=${1:?usage: release-files.sh path/to/WriteReleaseFiles.cmake}
DATA=$(dirname "$0")/data

work=$(mktemp -d /tmp/voltaro-release-files.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# write_release_files HISTORY VERSION: runs the script into $work/out.
write_release_files() {
    rm -rf "$work/out"
    cmake -DHISTORY_FILE="$1" -DVERSION="$2" -DOUTPUT_DIR="$work/out" -DAPP_ID=org.example.Test \
        -DWEBSITE_URL='http://example.org/?a&b' -DSUPPORT_EMAIL=test@example.org -DDATADIR=/usr/share \
        -P "$SCRIPT"
}

write_release_files "$DATA/history.json" 2.0 >"$work/log" 2>&1 || fail "$(cat "$work/log")"
diff -u "$DATA/changelog.Debian" "$work/out/changelog.Debian" || fail "changelog differs"
dpkg-parsechangelog -l "$work/out/changelog.Debian" --all >/dev/null || fail "dpkg does not read the changelog"
sed -n '/<releases>/,/<\/releases>/p' "$work/out/org.example.Test.metainfo.xml" | diff -u "$DATA/releases.xml" - ||
    fail "release list differs"
grep -qF '<url type="homepage">http://example.org/?a&amp;b</url>' "$work/out/org.example.Test.metainfo.xml" ||
    fail "the web site address is not escaped"
grep -qx '.TH VOLTARO 1 "2025-01-01" "Voltaro 2.0" "User Commands"' "$work/out/voltaro.1" ||
    fail "the man page is not dated with the newest release: $(head -1 "$work/out/voltaro.1")"
grep -qx 'Copyright: 2024-2025 Vesk' "$work/out/copyright" || fail "copyright years: $(grep Copyright: "$work/out/copyright")"

# Histories the build must refuse: case name | history | project version | expected message.
while IFS='|' read -r name history version message; do
    printf '%s\n' "$history" >"$work/bad.json"
    if write_release_files "$work/bad.json" "$version" >"$work/log" 2>&1; then
        fail "$name: accepted"
    fi
    # CMake wraps its messages: compare with the lines joined.
    tr -s ' \n' ' ' <"$work/log" | grep -qF -- "$message" || fail "$name: $(cat "$work/log")"
done <<'CASES'
no entries|{"history": []}|1.0|the history has no entries
older than the project|{"history": [{"version": "1.0", "date": "2025-01-01", "features": ["x"]}]}|1.1|the newest entry is 1.0, the project's version 1.1
no such month|{"history": [{"version": "1.0", "date": "2025-13-01", "features": ["x"]}]}|1.0|"2025-13-01" is not a day of the year
not a date|{"history": [{"version": "1.0", "date": "1/1/2025", "features": ["x"]}]}|1.0|"1/1/2025" is not YYYY-MM-DD
version with a blank|{"history": [{"version": "1.0 beta", "date": "2025-01-01", "features": ["x"]}]}|1.0 beta|"1.0 beta" is not a version a package can carry
not JSON|{"history": [|1.0|failed parsing json
no version|{"history": [{"date": "2025-01-01", "features": ["x"]}]}|1.0|member 'history 0 version' not found
CASES
echo "PASS: release files"
