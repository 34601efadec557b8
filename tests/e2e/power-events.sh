#!/usr/bin/env bash
# The kernel's power-supply messages: with the listener pointed at a local socket standing in
# for the kernel's (VOLTARO_POWER_EVENT_SOCKET), a charger plugged or pulled is in the log
# file well before the next 5 s poll could have seen it, every time; garbage and other
# subsystems' messages do no harm. Where the socket cannot be opened, Voltaro says so once
# on the console and polls as before.
VOLTARO=${1:?usage: power-events.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
set_discharging_battery
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE" # an earlier run's log: no welcome window
export VOLTARO_POWER_EVENT_SOCKET=$E2E_WORK/uevents

# log_file_has LINE: whether the log file holds the line (timestamps aside).
log_file_has() {
    [ -f "$LOG_FILE" ] && log_file_messages | grep -qxF -- "$1"
}

# count_in_file LINE: how many times the log file holds the line.
count_in_file() {
    log_file_messages 2>/dev/null | grep -cxF -- "$1" || true
}

# wait_in_file LINE SECONDS [COUNT]: waits until the log file holds the line more than COUNT
# times (default 0); prints the milliseconds taken.
wait_in_file() {
    local start now
    start=$(date +%s%N)
    while (($(count_in_file "$1") <= ${3:-0})); do
        now=$(date +%s%N)
        (((now - start) / 1000000 < $2 * 1000)) || fail "no new '$1' in the log file after $2 s: $(log_file_messages | tr '\n' '|')"
        sleep 0.02
    done
    echo $((($(date +%s%N) - start) / 1000000))
}

start_voltaro
wait_in_file "--- Running on battery (current charge = 80%)" 15 >/dev/null
[ -S "$VOLTARO_POWER_EVENT_SOCKET" ] || fail "no socket at $VOLTARO_POWER_EVENT_SOCKET"

# switch_charger ONLINE STATUS LINE: the charger and the battery's status change and the
# kernel says so; the log file must have one more LINE within a second.
switch_charger() {
    local before took
    before=$(count_in_file "$3")
    set_supply AC online="$1"
    set_supply BAT0 status="$2"
    send_uevent change power_supply
    took=$(wait_in_file "$3" 5 "$before")
    ((took < 1000)) || fail "'$3' took $took ms to reach the log"
}

# Five plugs and unplugs at odd moments: each message is read at once. A poll could catch one
# of them within 1 s by chance (one in five), all five hardly (one in three thousand).
for round in 1 2 3 4 5; do
    sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
    switch_charger 1 Charging "Charger plugged"
    switch_charger 0 Discharging "Charger unplugged"
done
[ "$(count_in_file "Battery started charging (current charge = 80%)")" = 5 ] ||
    fail "not five charging starts: $(log_file_messages | tr '\n' '|')"

# Another subsystem's message and garbage do no harm; the next message is read as before.
send_uevent add usb
send_uevent change garbage
kill -0 "$VOLTARO_PID" 2>/dev/null || fail "Voltaro ended after garbage on its socket"
plugs=$(count_in_file "Charger plugged")
set_supply AC online=1
send_uevent change power_supply
took=$(wait_in_file "Charger plugged" 5 "$plugs")
((took < 1000)) || fail "after garbage the plug took $took ms to reach the log"
grep -q "No power supply messages" "$E2E_WORK/voltaro.out" && fail "Voltaro said it has no messages: $(cat "$E2E_WORK/voltaro.out")"
stop_voltaro

# A socket that cannot be opened: one console line, and the poll still sees the charger.
set_discharging_battery
export VOLTARO_POWER_EVENT_SOCKET=$E2E_WORK/no-such-folder/uevents
starts=$(count_in_file "--- Voltaro started")
plugs=$(count_in_file "Charger plugged")
start_voltaro
wait_in_file "--- Voltaro started" 15 "$starts" >/dev/null
set_supply AC online=1
wait_in_file "Charger plugged" 10 "$plugs" >/dev/null
[ "$(grep -c "No power supply messages from the kernel" "$E2E_WORK/voltaro.out")" = 1 ] ||
    fail "not one console line about the missing messages: $(cat "$E2E_WORK/voltaro.out")"
stop_voltaro
echo "PASS: power-supply messages are read at once; garbage is ignored; without the socket the poll goes on"
