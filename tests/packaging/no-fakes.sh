#!/usr/bin/env bash
# The shipped program holds none of the testing library's fakes and recorders: no symbol (nm -C)
# and no type name (the mangled names RTTI keeps even in a stripped file) of any class or
# struct declared in src/testing appears in the program or its modules.
#
#   no-fakes.sh SRC_TESTING_DIR FILE...
set -euo pipefail
testing=${1:?usage: no-fakes.sh SRC_TESTING_DIR FILE...}
shift
[ $# -gt 0 ] || { echo "usage: no-fakes.sh SRC_TESTING_DIR FILE..." >&2; exit 2; }
fail() { echo "FAIL: $*" >&2; exit 1; }

mapfile -t names < <(grep -hoE '^(class|struct) [A-Z][A-Za-z0-9]*' "$testing"/*.h | awk '{ print $2 }' | sort -u)
[ ${#names[@]} -gt 10 ] || fail "found only ${#names[@]} class names in $testing"

for file in "$@"; do
    [ -f "$file" ] || fail "no such file: $file"
    symbols=$(nm -C "$file" 2>/dev/null || true)
    dynamic=$(nm -C -D "$file" 2>/dev/null || true)
    mangled=$(strings -a "$file")
    for name in "${names[@]}"; do
        if grep -qE "voltaro::${name}([^A-Za-z0-9_]|$)" <<<"$symbols$dynamic"; then
            fail "$file holds voltaro::$name: $(grep -E "voltaro::${name}([^A-Za-z0-9_]|$)" <<<"$symbols$dynamic" | head -3)"
        fi
        if grep -qE "7voltaro${#name}${name}" <<<"$mangled"; then
            fail "$file holds the type name of voltaro::$name"
        fi
    done
    # Something was looked at: an unstripped file names the program's own classes.
    if [ -n "$symbols" ] && ! grep -q "voltaro::" <<<"$symbols"; then
        fail "$file shows no voltaro symbols at all; the check would prove nothing"
    fi
done
echo "PASS: none of ${#names[@]} testing classes in $*"
