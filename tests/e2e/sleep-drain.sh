#!/usr/bin/env bash
# A sleep that drains the battery: Voltaro's wall clock (and only Voltaro's: libfaketime,
# steered through a file) moves 7 hours on while the fake logind has the machine asleep, and
# the battery wakes at 46 % from 60 %. The wake brings the sleep-drain notice to a real
# notification server (dunst), naming the sleep mode the kernel's mem_sleep file chose; the
# event log gets its two lines and no other. A healthy night asleep tells nothing.
VOLTARO=${1:?usage: sleep-drain.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

command -v dunst >/dev/null || fail "dunst is not installed (scripts/setup-debian test installs it)"
faketime_library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
[ -n "$faketime_library" ] || fail "libfaketime is not installed (scripts/setup-debian test installs it)"

start_xvfb
start_system_bus
start_session_bus
start_notification_server <<'CONF'
[global]
    font = Liberation Sans 11
    width = 460
    origin = top-right
    offset = 16x16
    frame_width = 2
[urgency_normal]
    timeout = 0
CONF

# wait_for_notice TEXT: waits until a Notify call carried the text.
wait_for_notice() {
    for _ in $(seq 75); do
        grep -qF -- "$1" "$E2E_WORK/notifications.log" && return 0
        sleep 0.2
    done
    fail "no notification with '$1'; the server saw: $(grep -A12 'member=Notify' "$E2E_WORK/notifications.log")"
}
notices() { grep -c 'member=Notify$' "$E2E_WORK/notifications.log" || true; }

set_battery_percent 60
printf '[s2idle] deep\n' >"$E2E_WORK/mem_sleep"
printf '+0\n' >"$E2E_WORK/faketime"
# Only Voltaro runs on the moved clock; its timers keep the real monotonic clock.
export LD_PRELOAD=$faketime_library FAKETIME_TIMESTAMP_FILE=$E2E_WORK/faketime FAKETIME_NO_CACHE=1 \
    DONT_FAKE_MONOTONIC=1 VOLTARO_MEM_SLEEP_FILE=$E2E_WORK/mem_sleep
start_voltaro
unset LD_PRELOAD FAKETIME_TIMESTAMP_FILE FAKETIME_NO_CACHE DONT_FAKE_MONOTONIC
dismiss_welcome
wait_for_message "--- Running on battery (current charge = 60%)"
wait_for_inhibitors 1

fake_logind sleep
wait_for_inhibitors 0 5
printf '+7h\n' >"$E2E_WORK/faketime"
set_battery_percent 46
fake_logind wake
wait_for_notice "Battery drained while asleep"
wait_for_notice "Lost 14% in 7 h asleep (2.0%/h) — this laptop's sleep may be broken (s2idle)"
sleep 1
screenshot sleep-drain-notification
[ "$(log_messages | tail -2)" = "$(printf '%s\n' "--- System going to sleep... (battery charge = 60%)" \
    "--- System waking up... (battery charge = 46%)")" ] || fail "the event log: $(log_messages)"

# A healthy night: 8 hours that cost 2 %.
wait_for_inhibitors 1
told=$(notices)
fake_logind sleep
wait_for_inhibitors 0 5
printf '+15h\n' >"$E2E_WORK/faketime"
set_battery_percent 44
fake_logind wake
wait_for_message "--- System waking up... (battery charge = 44%)"
sleep 2
[ "$(notices)" = "$told" ] ||
    fail "a sleep of 8 h that cost 2 % was told: $(grep -A12 'member=Notify' "$E2E_WORK/notifications.log" | tail -14)"
stop_voltaro
echo "PASS: a sleep that drained the battery was told"
