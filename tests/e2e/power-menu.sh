#!/usr/bin/env bash
# The tray menu's power section: with the battery held at its charge limit on the charger, the
# menu tells "Plugged in, held at 80%" and "Charge limit: 80%"; the Power Mode submenu lists the
# power-profiles daemon's profiles (python3-dbusmock's template on the private system bus) with
# why performance is limited; Keep Awake takes logind's idle-sleep block inhibitor and lets it
# go when unchecked and at quit; "Limit Charge to 80%" switches UPower's charge threshold
# (python3-dbusmock's upower template with a battery that has one). Screenshots of the menu with its submenu, in English
# (power-menu) and German (power-menu-de).
VOLTARO=${1:?usage: power-menu.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

# idle_blocks: how many idle-sleep block inhibitors Voltaro holds.
idle_blocks() {
    /usr/bin/python3 - <<'PY'
import os
import dbus
bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])
logind = bus.get_object('org.freedesktop.login1', '/org/freedesktop/login1')
held = logind.ListInhibitors(dbus_interface='org.freedesktop.login1.Manager')
print(sum(1 for what, who, why, mode, _, _ in held
          if (what, who, why, mode) == ('sleep:idle', 'Voltaro', 'Kept awake from the tray menu', 'block')))
PY
}
wait_for_idle_blocks() {
    local held
    for _ in $(seq 100); do
        held=$(idle_blocks)
        [ "$held" = "$1" ] && return 0
        sleep 0.1
    done
    fail "Voltaro holds $held idle-sleep block inhibitors, not $1"
}

# open_menu: the tray menu popped up by a right click on the icon.
open_menu() {
    local icon before
    icon=$(tray_icon_window)
    before=$(voltaro_windows | wc -l)
    xdotool mousemove --window "$icon" 8 8 click 3
    wait_for_more_windows "$before"
    sleep 0.5
}

start_xvfb
start_system_bus
/usr/bin/python3 -m dbusmock --system --template "$E2E_DIR/../data/dbusmock/power_profiles.py" \
    --parameters '{"PerformanceDegraded": "lap-detected"}' >>"$E2E_WORK/ppd.log" 2>&1 &
E2E_PIDS+=($!)
/usr/bin/python3 -m dbusmock --system --template "$E2E_DIR/../data/dbusmock/upower_charge_threshold.py" \
    >>"$E2E_WORK/upower.log" 2>&1 &
E2E_PIDS+=($!)
# threshold_enabled: UPower's ChargeThresholdEnabled of the battery, "true" or "false".
threshold_enabled() {
    gdbus call --system --dest org.freedesktop.UPower --object-path /org/freedesktop/UPower/devices/battery_BAT0 \
        --method org.freedesktop.DBus.Properties.Get org.freedesktop.UPower.Device ChargeThresholdEnabled 2>/dev/null |
        grep -o 'true\|false'
}
wait_for_threshold() {
    for _ in $(seq 100); do
        [ "$(threshold_enabled)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "UPower's charge threshold is $(threshold_enabled), not $1"
}
# On the charger, not charging, at the limit of 80 % (a little above, so it reads 80 exactly).
set_supply AC type=Mains online=1
set_supply BAT0 type=Battery present=1 "status=Not charging" energy_now=40001000 energy_full=50000000 \
    voltage_now=12000000 current_now=0 charge_control_end_threshold=80 charge_control_start_threshold=75
mkdir -p "$HOME/Library/Logs" "$XDG_CONFIG_HOME/Vesk"
: >"$LOG_FILE"
printf '[General]\nstatisticsWindow=false\n' >"$XDG_CONFIG_HOME/Vesk/Voltaro.conf"

start_tray_host
start_voltaro

# From the top, Up wraps to Quit; above it: Start at Login, Preferences, About, Show Voltaro,
# then the power section: Limit Charge, Keep Awake, Power Mode.
wait_for_threshold false
open_menu
xdotool key Up Up Up Up Up Up Up Return
wait_for_idle_blocks 1
open_menu
xdotool key Up Up Up Up Up Up Up Return
wait_for_idle_blocks 0
open_menu
xdotool key Up Up Up Up Up Up Up Return
wait_for_idle_blocks 1
open_menu
xdotool key Up Up Up Up Up Up Return
wait_for_threshold true

open_menu
xdotool key Up Up Up Up Up Up Up Up Right
sleep 0.5
screenshot power-menu
xdotool key Escape Escape
sleep 0.3

# Quit lets the inhibitor go.
open_menu
xdotool key Up Return
wait_for_exit "$VOLTARO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Voltaro ended with status $EXIT_STATUS after Quit"
wait_for_idle_blocks 0

# The same menu in German.
export LANGUAGE=de LANG=de_DE.UTF-8
start_voltaro
open_menu
xdotool key Up Up Up Up Up Up Up Up Right
sleep 0.5
screenshot power-menu-de
xdotool key Escape Escape
stop_voltaro
echo "PASS: the held charge, the charge limit and its switch, Power Mode and Keep Awake in the tray menu"
