#!/usr/bin/env bash
# A real status bar: i3blocks runs `voltaro status --follow --format i3blocks` as a persistent
# block. Its i3bar stream on standard output carries Voltaro's text, and turns to the low
# colour when the battery falls below the warning level (10 %).
VOLTARO=${1:?usage: status-i3blocks.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"
command -v i3blocks >/dev/null || fail "no i3blocks (scripts/setup-debian test)"

start_xvfb
start_system_bus
start_session_bus
set_battery_percent 45
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE" # an earlier run's log: no welcome window
export VOLTARO_POWER_EVENT_SOCKET=$E2E_WORK/uevents
start_voltaro
wait_for_session_name org.example.vesk.Voltaro || fail "Voltaro is not on the session bus: $(cat "$E2E_WORK/voltaro.out")"

cat >"$E2E_WORK/i3blocks.conf" <<CONF
[voltaro]
command=$VOLTARO status --follow --format i3blocks
interval=persist
format=json
CONF
i3blocks -c "$E2E_WORK/i3blocks.conf" >"$E2E_WORK/i3bar.out" 2>"$E2E_WORK/i3blocks.err" &
E2E_PIDS+=($!)

# wait_for_block TEXT SECONDS: waits until the bar's stream holds TEXT.
wait_for_block() {
    for _ in $(seq $(($2 * 50))); do
        grep -qF -- "$1" "$E2E_WORK/i3bar.out" && return 0
        sleep 0.02
    done
    fail "no '$1' in i3blocks' stream after $2 s: $(tail -c 600 "$E2E_WORK/i3bar.out"; cat "$E2E_WORK/i3blocks.err")"
}

wait_for_block '"full_text":"45%"' 10
grep -qF '"color"' "$E2E_WORK/i3bar.out" && fail "a colour before the battery is low: $(cat "$E2E_WORK/i3bar.out")"
set_battery_percent 8
send_uevent change power_supply
wait_for_block '"full_text":"8%' 10
wait_for_block '"color":"#FFAE00"' 10
stop_voltaro
echo "PASS: i3blocks shows Voltaro's text and the low colour below the warning level"
