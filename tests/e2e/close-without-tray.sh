#!/usr/bin/env bash
# A desktop without any tray (no XEmbed tray, no StatusNotifierItem watcher): the window is the
# only way in, so closing it quits Voltaro through the normal termination, and the next start
# shows the window again rather than leaving nothing on screen.
VOLTARO=${1:?usage: close-without-tray.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
start_session_bus # a session bus without a watcher on it
set_discharging_battery
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE"

start_voltaro
window=$(wait_for_window Voltaro)
wait_for_message "--- Running on battery (current charge = 80%)"
close_window "$window"
wait_for_exit "$VOLTARO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Voltaro ended with status $EXIT_STATUS after its window closed"
last=$(last_log_message)
[ "$last" = "--- Voltaro terminated" ] || fail "the saved log ends with '$last'"

start_voltaro
wait_for_window Voltaro >/dev/null
kill -TERM "$VOLTARO_PID"
wait_for_exit "$VOLTARO_PID"
echo "PASS: without a tray, closing the window quits and the window shows at the next start"
