#!/usr/bin/env bash
# The tray: with a tray host running (trayer), Voltaro's icon sits in it; a click on the icon
# brings the hidden main window up; a right click pops up the menu of live readings with
# "Show Voltaro" and "Quit"; choosing Quit from the keyboard ends Voltaro through the normal
# termination, so the saved log ends with the termination line.
VOLTARO=${1:?usage: tray-menu.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
set_discharging_battery
# With the design capacity and cycles, so the screenshot shows the health line too.
set_supply BAT0 energy_full_design=57000000 cycle_count=412
# An earlier run left a log (no welcome window) and closed the window (it starts hidden).
mkdir -p "$HOME/Library/Logs" "$XDG_CONFIG_HOME/Vesk"
: >"$LOG_FILE"
printf '[General]\nstatisticsWindow=false\n' >"$XDG_CONFIG_HOME/Vesk/Voltaro.conf"

start_tray_host
start_voltaro
icon=$(tray_icon_window)
sleep 0.5
xdotool search --onlyvisible --name '^Voltaro$' >/dev/null 2>&1 && fail "the window showed although it was closed last time"

# A click on the icon brings the window up.
xdotool mousemove --window "$icon" 8 8 click 1
wait_for_window Voltaro >/dev/null
wait_for_message "--- Running on battery (current charge = 80%)"

# A right click pops the menu up. Its texts are the controller's (tested in TrayIconTest and
# AppControllerTest); the screenshot shows them as drawn.
before=$(voltaro_windows | wc -l)
xdotool mousemove --window "$icon" 8 8 click 3
wait_for_more_windows "$before"
sleep 0.5
screenshot tray-menu

# Quit is the menu's last item: Up from the top wraps to it.
xdotool key Up Return
wait_for_exit "$VOLTARO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Voltaro ended with status $EXIT_STATUS after Quit"
last=$(last_log_message)
[ "$last" = "--- Voltaro terminated" ] || fail "the saved log ends with '$last'"
echo "PASS: the tray icon, its menu and Quit"
