#!/usr/bin/env bash
# A laptop that wakes at the critical level is not left to die: the critical action set to
# Suspend, the battery at 4 % on battery, a real notification server (dunst) and the fake
# logind. The countdown runs and logind's Suspend is called; the machine sleeps and wakes still
# at 4 % on battery: the warning and the countdown come again within a poll, and Suspend is
# called a second time. Never more than one notification on screen; a wake with the charger in
# gets no countdown. Every step is printed with its time, for the record.
VOLTARO=${1:?usage: wake-at-critical.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

command -v dunst >/dev/null || fail "dunst is not installed (scripts/setup-debian test installs it)"

start_xvfb
start_system_bus
start_session_bus

start_notification_server <<'CONF'
[global]
    font = Liberation Sans 11
    width = 420
    origin = top-right
    offset = 16x16
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
CONF

started=$SECONDS
step() { printf '[%3d s] %s\n' $((SECONDS - started)) "$*"; }

# charge PERCENT [online]: the battery at that charge, a little above so the percentage is exact.
charge() { set_battery_percent "$@"; }

# countdowns: how many Notify calls started a countdown (its first step, "in 5 s").
countdowns() {
    grep -cF "Suspending in 5 s" "$E2E_WORK/notifications.log" || true
}

logind_calls() {
    /usr/bin/python3 - "$1" <<'PY'
import os, sys
import dbus
bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])
logind = bus.get_object('org.freedesktop.login1', '/org/freedesktop/login1')
print(len(logind.GetMethodCalls(sys.argv[1], dbus_interface='org.freedesktop.DBus.Mock')))
PY
}

displayed() {
    dunstctl count displayed 2>/dev/null || echo 0
}
none_displayed() { [ "$(displayed)" = 0 ]; }

# wait_until SECONDS WHAT COMMAND...: waits until the command succeeds.
wait_until() {
    local deadline=$((SECONDS + $1)) what=$2
    shift 2
    while ((SECONDS < deadline)); do
        "$@" && return 0
        sleep 0.2
    done
    fail "$what"
}

at_least() { [ "$($1 "${@:3}")" -ge "$2" ]; }

mkdir -p "$XDG_CONFIG_HOME/Vesk"
printf '[General]\ncriticalAction=suspend\n' >"$XDG_CONFIG_HOME/Vesk/Voltaro.conf"
charge 4
export VOLTARO_CRITICAL_COUNTDOWN_SECONDS=5
start_voltaro
dismiss_welcome
wait_for_message "--- Running on battery (current charge = 4%)"
step "Voltaro runs on battery at 4 %"

wait_until 15 "no countdown at 4 %" at_least countdowns 1
step "the critical warning counts down: $(grep -oF 'Suspending in 5 s' "$E2E_WORK/notifications.log" | head -1)"
wait_until 20 "the countdown ran out and logind was not asked to suspend" at_least logind_calls 1 Suspend
step "logind's Suspend called ($(logind_calls Suspend) call)"
screenshot wake-at-critical-first-suspend

# The machine sleeps and wakes (a lid opened), still at 4 % on battery.
fake_logind sleep
wait_for_message "--- System going to sleep... (battery charge = 4%)"
step "the system goes to sleep"
fake_logind wake
woke=$SECONDS
wait_for_message "--- System waking up... (battery charge = 4%)"
step "the system wakes up at 4 %, on battery"
wait_until 6 "no warning and no countdown within a poll of the wake" at_least countdowns 2
step "a second countdown, $((SECONDS - woke)) s after the wake"
[ "$(displayed)" -le 1 ] || fail "dunst shows $(displayed) notifications: a countdown stacked"
wait_until 20 "the second countdown ran out and logind was not asked to suspend again" at_least logind_calls 2 Suspend
step "logind's Suspend called again ($(logind_calls Suspend) calls)"
screenshot wake-at-critical-second-suspend
[ "$(displayed)" -le 1 ] || fail "dunst shows $(displayed) notifications"

# Plugged in, then a sleep and a wake with the charger in: the warning closes, no countdown.
charge 4 1
wait_for_message "Charger plugged"
wait_until 5 "plugging the charger did not close the warning" none_displayed
step "the charger plugged in: the warning closed"
fake_logind sleep
wait_for_message "--- System going to sleep... (battery charge = 4%)"
fake_logind wake
wait_for_message "--- System waking up... (battery charge = 4%)"
sleep 8
[ "$(countdowns)" = 2 ] || fail "a countdown with the charger in"
[ "$(logind_calls Suspend)" = 2 ] || fail "suspended with the charger in"
[ "$(displayed)" = 0 ] || fail "dunst shows $(displayed) notifications with the charger in"
step "a wake with the charger in: no warning, no countdown"
for method in Hibernate HybridSleep PowerOff; do
    [ "$(logind_calls $method)" = 0 ] || fail "logind was asked $method"
done

stop_voltaro
echo "PASS: suspended at 4 %, woke at 4 %, counted down again and suspended again"
