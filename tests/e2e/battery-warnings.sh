#!/usr/bin/env bash
# Warnings before the battery runs flat, shown by a real notification server (dunst) on a
# private session bus: a fake battery discharging through the warning and the critical
# level; the critical countdown before hibernating cancelled by plugging the charger in; the
# second countdown, left to run, hibernating through the fake logind. The event log gets no
# line of any of it, and logind is asked nothing the idle program does not ask.
VOLTARO=${1:?usage: battery-warnings.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

command -v dunst >/dev/null || fail "dunst is not installed (scripts/setup-debian test installs it)"

start_xvfb
start_system_bus
start_session_bus

# The session bus as a desktop has it: a notification server and a record of every call to it.
start_notification_server <<'CONF'
[global]
    font = Liberation Sans 11
    width = 420
    origin = top-right
    offset = 16x16
    frame_width = 2
    icon_position = left
    min_icon_size = 32
    max_icon_size = 48
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
CONF

# charge PERCENT [online]: the battery at that charge, a little above so the percentage is exact.
charge() { set_battery_percent "$@"; }

# calls_of METHOD: how many calls of that method the notification server received.
calls_of() {
    grep -c "member=$1\$" "$E2E_WORK/notifications.log" || true
}

# wait_for_notice TEXT [SECONDS]: waits until a Notify call carried the text.
wait_for_notice() {
    local deadline=$((SECONDS + ${2:-15}))
    while ((SECONDS < deadline)); do
        grep -qF -- "$1" "$E2E_WORK/notifications.log" && return 0
        sleep 0.2
    done
    fail "no notification with '$1'; the server saw: $(grep -A12 'member=Notify' "$E2E_WORK/notifications.log")"
}

# logind_calls METHOD: how many calls of that method the fake logind received.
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

mkdir -p "$XDG_CONFIG_HOME/Vesk"
printf '[General]\ncriticalAction=hibernate\n' >"$XDG_CONFIG_HOME/Vesk/Voltaro.conf"
charge 12
export VOLTARO_CRITICAL_COUNTDOWN_SECONDS=12
start_voltaro
dismiss_welcome
wait_for_message "--- Running on battery (current charge = 12%)"
[ "$(calls_of GetCapabilities)" = 0 ] || fail "the notification server was asked before a warning was due"

# The warning level.
charge 10
wait_for_notice "Battery low"
wait_for_notice "Charge: 10%"
grep -A30 'member=Notify' "$E2E_WORK/notifications.log" | grep -qF '"battery-low"' ||
    fail "the low warning has no sound name"
for _ in $(seq 30); do [ "$(displayed)" -ge 1 ] && break; sleep 0.1; done
[ "$(displayed)" = 1 ] || fail "dunst shows $(displayed) notifications, not the low warning"
screenshot battery-warning-low

# Still low, a little lower: no second notification.
charge 9
sleep 6
[ "$(calls_of Notify)" = 1 ] || fail "a second notification for the same level"

# The critical level: the same notification, now counting down.
charge 5
wait_for_notice "Hibernating in 12 s"
wait_for_notice "Battery critically low"
sleep 0.5
[ "$(displayed)" = 1 ] || fail "dunst shows $(displayed) notifications: the critical one stacked"
screenshot battery-warning-critical

# The charger, plugged in during the countdown, cancels it and closes the warning.
charge 5 1
wait_for_message "Charger plugged"
for _ in $(seq 50); do [ "$(calls_of CloseNotification)" -ge 1 ] && break; sleep 0.1; done
[ "$(calls_of CloseNotification)" -ge 1 ] || fail "plugging the charger did not close the warning"
sleep 13 # past the end of the countdown
[ "$(logind_calls Hibernate)" = 0 ] || fail "hibernated although the charger was plugged in"
[ "$(displayed)" = 0 ] || fail "dunst still shows $(displayed) notifications after the charger was plugged in"

# Unplugged again below the critical level: a new countdown, which this time runs out.
charge 5
wait_for_message "Charger unplugged"
for _ in $(seq 150); do [ "$(logind_calls Hibernate)" -ge 1 ] && break; sleep 0.2; done
[ "$(logind_calls Hibernate)" = 1 ] || fail "the countdown ran out and logind was not asked to hibernate"
screenshot battery-warning-after-action
for method in CanHibernate CanSuspend Suspend PowerOff; do
    [ "$(logind_calls $method)" = 0 ] || fail "logind was asked $method"
done

# Edit › Preferences… (Ctrl+,) asks logind what it can do; Escape closes the window.
press "$(wait_for_window Voltaro)" ctrl+comma
preferences=$(wait_for_window "Voltaro Preferences")
for _ in $(seq 50); do [ "$(logind_calls CanHibernate)" -ge 1 ] && break; sleep 0.1; done
[ "$(logind_calls CanHibernate)" = 1 ] || fail "the Preferences window did not ask logind what it can do"
screenshot battery-warning-preferences
press "$preferences" Escape
wait_for_window_gone "Voltaro Preferences"

stop_voltaro
expected=$(cat <<'LINES'
--- Voltaro started
--- Running on battery (current charge = 12%)
Charger plugged
Battery started charging (current charge = 5%)
Charger unplugged
Battery stopped charging (current charge = 5%)
--- Voltaro terminated
LINES
)
actual=$(log_file_messages)
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the warnings changed the event log"
fi
echo "PASS: warned at both levels, cancelled by the charger, hibernated when not"
