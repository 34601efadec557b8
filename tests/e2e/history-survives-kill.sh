#!/usr/bin/env bash
# The battery history survives a hard end: each sample reaches its file at once, so after
# SIGKILL the next run appends after it; a record cut in half (a write torn by the power going)
# costs only itself, and `voltaro --export-history`, with no display and no Voltaro running,
# reads back everything before the cut.
VOLTARO=${1:?usage: history-survives-kill.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
set_discharging_battery
HISTORY=$HOME/.local/state/voltaro/history

history_bytes() { cat "$HISTORY"/*.history 2>/dev/null | wc -c; }
# wait_for_history_bytes COUNT: the segment grew to COUNT bytes while Voltaro runs.
wait_for_history_bytes() {
    for _ in $(seq 100); do
        [ "$(history_bytes)" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "the history holds $(history_bytes) bytes, not $1: $(ls -la "$HISTORY" 2>&1)"
}
export_history() { (unset DISPLAY; "$VOLTARO" --export-history "$@"); }
kill_voltaro() {
    kill -KILL "$VOLTARO_PID"
    wait "$VOLTARO_PID" 2>/dev/null || true
}

# First run: the launch's sample (16-byte header, 16-byte record), then a sleep (two slots).
start_voltaro
dismiss_welcome
wait_for_history_bytes 32
wait_for_inhibitors 1
fake_logind sleep
wait_for_inhibitors 0 5
set_battery_percent 70
fake_logind wake
wait_for_history_bytes 64
kill_voltaro

# Two more runs, each killed after its launch sample: appended after the last run's records.
start_voltaro
wait_for_history_bytes 80
kill_voltaro
set_battery_percent 69
start_voltaro
wait_for_history_bytes 96
kill_voltaro

status=0
export_history >"$E2E_WORK/whole.csv" 2>"$E2E_WORK/export.err" || status=$?
[ "$status" -eq 0 ] || fail "--export-history exited $status: $(cat "$E2E_WORK/export.err")"
[ ! -s "$E2E_WORK/export.err" ] || fail "--export-history wrote to stderr: $(cat "$E2E_WORK/export.err")"
[ "$(head -1 "$E2E_WORK/whole.csv")" = "time,charge_percent,energy_wh,power_w,state,charger" ] ||
    fail "the header: $(head -1 "$E2E_WORK/whole.csv")"
[ "$(tail -n +2 "$E2E_WORK/whole.csv" | cut -d, -f2,3,5,6 | tr '\n' ' ')" = \
    "80,40.00,discharging,0 70,35.00,discharging,0 69,34.50,discharging,0 " ] ||
    fail "the kept samples: $(cat "$E2E_WORK/whole.csv")"
tail -n +2 "$E2E_WORK/whole.csv" | cut -d, -f1 | grep -qvxE '[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z' &&
    fail "a time that is not ISO 8601 UTC: $(cat "$E2E_WORK/whole.csv")"
tail -n +2 "$E2E_WORK/whole.csv" | cut -d, -f1 | sort -c || fail "samples out of order: $(cat "$E2E_WORK/whole.csv")"

# The last record cut in half: everything before it reads back, byte for byte as before.
segment=$(ls "$HISTORY"/*.history)
truncate -s 88 "$segment"
export_history >"$E2E_WORK/cut.csv"
[ "$(cat "$E2E_WORK/cut.csv")" = "$(head -3 "$E2E_WORK/whole.csv")" ] ||
    fail "after the cut: $(cat "$E2E_WORK/cut.csv")"

# The next run writes on after the torn record, at the next whole slot.
start_voltaro
wait_for_history_bytes 112
stop_voltaro
export_history >"$E2E_WORK/after.csv"
[ "$(tail -n +2 "$E2E_WORK/after.csv" | cut -d, -f2 | tr '\n' ' ')" = "80 70 69 " ] ||
    fail "after the next run: $(cat "$E2E_WORK/after.csv")"

# The span: a day before the first sample and after the last hold none of them.
today=$(date -u +%F)
[ "$(export_history --since "$today" --until "$today" | wc -l)" -eq 4 ] || fail "--since/--until today"
[ "$(export_history --until "$(date -u -d yesterday +%F)" | wc -l)" -eq 1 ] || fail "--until yesterday"
[ "$(export_history --since "$(date -u -d tomorrow +%F)" | wc -l)" -eq 1 ] || fail "--since tomorrow"
echo "PASS: the history survived a hard end"
