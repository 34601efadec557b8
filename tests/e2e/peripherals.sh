#!/usr/bin/env bash
# The batteries of a mouse (from the kernel's power_supply tree) and a headset (from BlueZ,
# python3-dbusmock's bluez5 template with a battery added to its device) in the tray:
#
# 1. As a StatusNotifierItem host reads them: a line each after the laptop's lines. The mouse
#    falls to 9 % while its receiver renumbers it (hidpp_battery_0 goes, hidpp_battery_1
#    comes): still one line, one notification "Mouse battery low — MX Master 3 has 9% left",
#    the tooltip naming it; the headset follows BlueZ's property signal. The log gets no line.
# 2. Under an X tray, the menu drawn, in English and in German (screenshots, and one of the
#    warning).
VOLTARO=${1:?usage: peripherals.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

command -v dunst >/dev/null || fail "dunst is not installed (scripts/setup-debian test installs it)"
nb=$'\xc2\xa0'

# mouse NAME PERCENT: the mouse's battery as the Logitech receiver registers it, under NAME,
# with its input device beside it; made aside and moved in whole, as the kernel's folder
# comes with all its files.
mouse() {
    local tree=$E2E_TREE
    E2E_TREE=$E2E_WORK/staging
    set_supply "$1" type=Battery scope=Device model_name="MX Master 3" serial_number=4099-ab-12 \
        status=Discharging capacity="$2"
    set_supply "$1/device/input/input22" name="Logitech MX Master 3"
    set_supply "$1/device/input/input22/capabilities" rel=1943 key="1f0000 0 0 0 0"
    E2E_TREE=$tree
    mv "$E2E_WORK/staging/$1" "$E2E_TREE/$1"
}

# bluez: BlueZ on the system bus with one adapter and a headset at 60 %.
HEADSET=/org/bluez/hci0/dev_11_22_33_44_55_66
bluez() {
    /usr/bin/python3 -m dbusmock --system --template bluez5 >"$E2E_WORK/bluez.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        gdbus call --system --dest org.bluez --object-path / --method org.bluez.Mock.AddAdapter hci0 laptop \
            >/dev/null 2>&1 && break
        sleep 0.1
    done
    gdbus call --system --dest org.bluez --object-path / --method org.bluez.Mock.AddDevice hci0 \
        11:22:33:44:55:66 WH-1000XM4 >/dev/null
    mock_update "$HEADSET" org.bluez.Device1 "{'Icon': <'audio-headset'>}"
    gdbus call --system --dest org.bluez --object-path "$HEADSET" \
        --method org.freedesktop.DBus.Mock.AddProperties org.bluez.Battery1 "{'Percentage': <byte 60>}" >/dev/null
}
mock_update() {
    gdbus call --system --dest org.bluez --object-path "$1" \
        --method org.freedesktop.DBus.Mock.UpdateProperties "$2" "$3" >/dev/null
}

# wait_for_menu_line LINE: until the tray menu, as the host reads it, has the line.
wait_for_menu_line() {
    for _ in $(seq 150); do
        sni menu 2>/dev/null | grep -qxF -- "$1" && return 0
        sleep 0.1
    done
    fail "no '$1' in the tray menu: $(sni menu | tr '\n' '|')"
}

# 1. The menu and tooltip a desktop reads, and the warning.
start_sni_desktop
start_notification_server <<'CONF'
[global]
    font = Liberation Sans 11
[urgency_normal]
    timeout = 0
CONF
bluez
set_discharging_battery
mouse hidpp_battery_0 12
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE"
start_voltaro
wait_for_sni_item
wait_for_menu_line "Mouse (MX Master 3): 12%"
wait_for_menu_line "Headset (WH-1000XM4): 60%"
menu=$(sni menu | tr '\n' '|')
[[ $menu == *"|Power: 10.8 W|---|Mouse (MX Master 3): 12%|Headset (WH-1000XM4): 60%|---|[ ] Keep Awake|"* ]] ||
    fail "the devices are not right after the laptop's lines: $menu"

# Reconnected under the next number, lower: one line, one warning.
rm -rf "${E2E_TREE:?}/hidpp_battery_0"
mouse hidpp_battery_1 9
wait_for_menu_line "Mouse (MX Master 3): 9%"
mock_update "$HEADSET" org.bluez.Battery1 "{'Percentage': <byte 45>}"
wait_for_menu_line "Headset (WH-1000XM4): 45%"
[ "$(sni menu | grep -c '^Mouse ')" = 1 ] || fail "more than one mouse line: $(sni menu | tr '\n' '|')"
for _ in $(seq 100); do
    grep -qF "MX Master 3 has 9% left" "$E2E_WORK/notifications.log" && break
    sleep 0.1
done
grep -qF "Mouse battery low" "$E2E_WORK/notifications.log" || fail "no warning for the mouse"
sleep 0.5
screenshot peripherals-warning
sleep 6 # one more poll: no second warning
[ "$(grep -c 'Mouse battery low' "$E2E_WORK/notifications.log")" = 1 ] || fail "the mouse was warned about twice"
tooltip=$(sni tooltip)
grep -qxF "Mouse (MX Master 3): 9%" <<<"$tooltip" || fail "the tooltip does not name the mouse: $tooltip"
stop_voltaro
[ "$(log_file_messages | grep . | tr '\n' '|')" = \
    "--- Voltaro started|--- Running on battery (current charge = 80%)|--- Voltaro terminated|" ] ||
    fail "the peripherals reached the log: $(log_file_messages | tr '\n' '|')"

# 2. The menu drawn under an X tray, in English and German; the warning is put away first.
dunstctl close-all
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$XDG_CONFIG_HOME/Vesk"
printf '[General]\nstatisticsWindow=false\n' >"$XDG_CONFIG_HOME/Vesk/Voltaro.conf"
start_tray_host
set_supply hidpp_battery_1 capacity=40
mock_update "$HEADSET" org.bluez.Battery1 "{'Percentage': <byte 60>}"
for language in en de; do
    if [ "$language" = de ]; then export LANGUAGE=de LANG=de_DE.UTF-8; fi
    start_voltaro
    icon=$(tray_icon_window)
    sleep 6 # the first poll after the launch has read the devices
    before=$(voltaro_windows | wc -l)
    xdotool mousemove --window "$icon" 8 8 click 3
    wait_for_more_windows "$before"
    sleep 0.5
    screenshot "peripherals-tray-menu-$language"
    xdotool key Escape
    stop_voltaro
done
echo "PASS: a mouse and a headset in the tray, the mouse renumbered and warned about once"
