#!/usr/bin/env bash
# The command line without any display: --version, --help and --export-history print and exit
# 0; a wrong option, a stray argument or a wrong date gives one line on standard error and exit
# status 2. None of them starts
# the program: the log from an earlier run, the home folder and the runtime folder (where a
# running Voltaro keeps its instance lock) stay as they were.
VOLTARO=${1:?usage: command-line.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$(dirname "$LOG_FILE")"
printf '2025-01-01 00:00:00: --- Voltaro started\r2025-01-01 00:00:05: --- Voltaro terminated\r' >"$LOG_FILE"
touch -d '2025-01-01 00:00:00' "$LOG_FILE"
snapshot() { (cd "$HOME" && find . -printf '%p %s %T@\n' | sort) && ls -A "$XDG_RUNTIME_DIR"; }
before=$(snapshot)

# run ARGUMENT...: the program's exit status in $status, its output in out and err.
run() {
    status=0
    "$VOLTARO" "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || status=$?
}

run --version
[ "$status" -eq 0 ] || fail "--version exited $status: $(cat "$E2E_WORK/err")"
[ ! -s "$E2E_WORK/err" ] || fail "--version wrote to stderr: $(cat "$E2E_WORK/err")"
[ "$(wc -l <"$E2E_WORK/out")" -eq 2 ] || fail "--version printed: $(cat "$E2E_WORK/out")"
head -1 "$E2E_WORK/out" | grep -qxE 'Voltaro [0-9]+(\.[0-9]+)*' || fail "--version name line: $(cat "$E2E_WORK/out")"
tail -1 "$E2E_WORK/out" | grep -qxE 'Build [0-9]+ \[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} [+-][0-9]{4}\]' ||
    fail "--version build line: $(cat "$E2E_WORK/out")"

for help in --help -h; do
    run "$help"
    [ "$status" -eq 0 ] || fail "$help exited $status"
    grep -qx 'Usage: voltaro \[options\]' "$E2E_WORK/out" || fail "$help printed: $(cat "$E2E_WORK/out")"
    grep -qF -- '--version' "$E2E_WORK/out" || fail "$help does not list --version"
done

# Wrong arguments: nothing on standard output, one line on standard error, status 2.
while IFS='|' read -r argument message; do
    run "$argument"
    [ "$status" -eq 2 ] || fail "$argument exited $status"
    [ ! -s "$E2E_WORK/out" ] || fail "$argument wrote to stdout: $(cat "$E2E_WORK/out")"
    [ "$(cat "$E2E_WORK/err")" = "$message" ] || fail "$argument: $(cat "$E2E_WORK/err")"
done <<'CASES'
--bogus|voltaro: Unknown option 'bogus'. Try 'voltaro --help'.
stray|voltaro: Unexpected argument 'stray'. Try 'voltaro --help'.
CASES

# The kept history, with none kept yet: the header alone, and nothing made to read it.
run --export-history
[ "$status" -eq 0 ] || fail "--export-history exited $status: $(cat "$E2E_WORK/err")"
[ "$(cat "$E2E_WORK/out")" = "time,charge_percent,energy_wh,power_w,state,charger" ] ||
    fail "--export-history printed: $(cat "$E2E_WORK/out")"
while IFS='|' read -r option message; do
    run --export-history "$option"
    [ "$status" -eq 2 ] || fail "--export-history $option exited $status"
    [ ! -s "$E2E_WORK/out" ] || fail "--export-history $option wrote to stdout: $(cat "$E2E_WORK/out")"
    [ "$(cat "$E2E_WORK/err")" = "$message" ] || fail "--export-history $option: $(cat "$E2E_WORK/err")"
done <<'CASES'
--since=2026-02-30|voltaro: Invalid date '2026-02-30' for --since: use YYYY-MM-DD. Try 'voltaro --help'.
--until=yesterday|voltaro: Invalid date 'yesterday' for --until: use YYYY-MM-DD. Try 'voltaro --help'.
CASES

[ "$(snapshot)" = "$before" ] || fail "the home or runtime folder changed: $(snapshot)"
echo "PASS: the command line"
