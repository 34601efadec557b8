# Shared helpers of the end-to-end tests: a private X server, a private HOME, a fake
# power_supply tree, and reading the log view the way a person would (select all, copy).
set -euo pipefail

E2E_WORK=$(mktemp -d /tmp/voltaro-e2e.XXXXXX)
E2E_TREE=$E2E_WORK/power_supply
E2E_SHOTS=${VOLTARO_E2E_SHOTS:-$E2E_WORK}
mkdir -p "$E2E_TREE" "$E2E_WORK/home" "$E2E_SHOTS"
export HOME=$E2E_WORK/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_RUNTIME_DIR=$E2E_WORK/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export VOLTARO_POWER_SUPPLY_ROOT=$E2E_TREE
LOG_FILE=$HOME/Library/Logs/Voltaro.log
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# English, the language the tests read, whatever the caller's: a test that runs Voltaro in
# another language sets LANGUAGE and LANG itself.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
# No session bus unless a test starts its own: a desktop's tray (StatusNotifierItem) lives there.
unset DBUS_SESSION_BUS_ADDRESS
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

E2E_PIDS=()
e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$E2E_WORK/home" "$E2E_TREE"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_xvfb() {
    # Each test gets a server of its own on a display number picked at random and claimed
    # through the server's own lock file (/tmp/.X<n>-lock, holding its pid), so tests running
    # side by side never share or disturb one another's display. (-displayfd is no help here:
    # a server probing a display that another one is taking removes the other's socket file.)
    local attempt number pid
    for attempt in $(seq 20); do
        number=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 1024x700x24 -nolisten tcp >"$E2E_WORK/xvfb.log" 2>&1 &
        pid=$!
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break # the number was taken after all: try another
            if [ "$(tr -d '[:space:]' 2>/dev/null <"/tmp/.X$number-lock")" = "$pid" ] &&
                DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
                E2E_PIDS+=("$pid")
                export DISPLAY=":$number"
                return 0
            fi
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
}

# start_system_bus: a private dbus-daemon standing in for the system bus, with a fake
# systemd-logind (python3-dbusmock's template) on it. Voltaro's launch goes on only when it
# can register for sleep and wake messages, so every run that should show a window needs it.
start_system_bus() {
    start_bus_without_logind
    start_logind
}

# start_bus_without_logind: the private bus alone; DBUS_SYSTEM_BUS_ADDRESS points at it.
start_bus_without_logind() {
    start_private_bus system
    export DBUS_SYSTEM_BUS_ADDRESS=$PRIVATE_BUS_ADDRESS
}

# start_private_bus NAME: a dbus-daemon of our own; PRIVATE_BUS_ADDRESS is then its address.
start_private_bus() {
    local address_file=$E2E_WORK/$1-bus-address
    dbus-daemon --session --nofork --print-address=3 3>"$address_file" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        [ -s "$address_file" ] && break
        sleep 0.1
    done
    [ -s "$address_file" ] || fail "dbus-daemon did not start for the $1 bus"
    PRIVATE_BUS_ADDRESS=$(head -1 "$address_file")
}

# start_session_bus: a private session bus; DBUS_SESSION_BUS_ADDRESS points at it.
start_session_bus() {
    start_private_bus session
    export DBUS_SESSION_BUS_ADDRESS=$PRIVATE_BUS_ADDRESS
}

# start_accessibility_bus: the desktop's accessibility bus, as at-spi2-core's bus launcher runs
# it beside the session bus, with the screen reader "on" (org.a11y.Status ScreenReaderEnabled)
# as Orca sets it when it starts: Qt programs started after that publish their widgets there.
# Needs the session bus.
# wait_for_session_name NAME: waits, 10 s at most, until NAME has an owner on the session bus.
wait_for_session_name() {
    for _ in $(seq 100); do
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true && return 0
        sleep 0.1
    done
    return 1
}

# start_notification_server: dunst on the session bus, configured by standard input, with a
# record of every call to the notification interface in $E2E_WORK/notifications.log.
start_notification_server() {
    cat >"$E2E_WORK/dunstrc"
    dbus-monitor --address "$DBUS_SESSION_BUS_ADDRESS" "interface='org.freedesktop.Notifications'" \
        >"$E2E_WORK/notifications.log" 2>&1 &
    E2E_PIDS+=($!)
    dunst -config "$E2E_WORK/dunstrc" >"$E2E_WORK/dunst.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for_session_name org.freedesktop.Notifications
}

start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$E2E_WORK/at-spi.log" 2>&1 &
    E2E_PIDS+=($!)
    local _
    for _ in $(seq 100); do
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' >/dev/null ||
        fail "the accessibility bus did not come up: $(cat "$E2E_WORK/at-spi.log")"
}

# screen_reader COMMAND...: what a screen reader reads of Voltaro (screen-reader.py).
screen_reader() {
    /usr/bin/python3 "$E2E_DIR/screen-reader.py" "$@"
}

# start_tray_host: trayer docked at the top right, growing with the icons it holds.
start_tray_host() {
    trayer --edge top --align right --widthtype request --height 32 --SetDockType true \
        >"$E2E_WORK/trayer.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        xdotool search --onlyvisible --class trayer >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "trayer did not start: $(cat "$E2E_WORK/trayer.log")"
}

# voltaro_windows: Voltaro's visible top-level windows, one "id width height" a line.
voltaro_windows() {
    local id
    for id in $(xdotool search --onlyvisible --class voltaro 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        echo "$id $WIDTH $HEIGHT"
    done
}

# tray_icon_window: the id of Voltaro's icon in the tray, the one small window it has.
tray_icon_window() {
    local id width height
    for _ in $(seq 100); do
        while read -r id width height; do
            if [ "$width" -le 64 ] && [ "$height" -le 64 ]; then
                echo "$id"
                return 0
            fi
        done < <(voltaro_windows)
        sleep 0.1
    done
    fail "no tray icon of Voltaro; its windows: $(voltaro_windows | tr '\n' ';')"
}

# wait_for_more_windows COUNT_BEFORE: waits until Voltaro shows more windows than before.
wait_for_more_windows() {
    for _ in $(seq 100); do
        [ "$(voltaro_windows | wc -l)" -gt "$1" ] && return 0
        sleep 0.1
    done
    fail "nothing popped up; Voltaro's windows: $(voltaro_windows | tr '\n' ';')"
}

# start_sni_watcher: a desktop's tray as StatusNotifierItem hosts make it (sni-host.py), on
# the session bus.
start_sni_watcher() {
    /usr/bin/python3 "$E2E_DIR/sni-host.py" watch >>"$E2E_WORK/sni-host.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null |
            grep -q true && return 0
        sleep 0.1
    done
    fail "the StatusNotifierItem watcher did not come up: $(cat "$E2E_WORK/sni-host.log")"
}

# start_sni_desktop: a private X server and system bus, and a session bus with a desktop's
# StatusNotifierItem tray on it.
start_sni_desktop() {
    start_xvfb
    start_system_bus
    start_session_bus
    start_sni_watcher
}

# sni items | pixmap | menu | layout | tooltip | click LABEL | pid: asks or drives Voltaro's
# tray item as a host.
sni() {
    /usr/bin/python3 "$E2E_DIR/sni-host.py" "$@"
}

# wait_for_sni_item [SECONDS]: waits until one item has registered with the watcher.
wait_for_sni_item() {
    local deadline=$((SECONDS + ${1:-15}))
    while ((SECONDS < deadline)); do
        [ -n "$(sni items 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    fail "no StatusNotifierItem registered; Voltaro said: $(cat "$E2E_WORK/voltaro.out")"
}

# close_window ID: what a window manager's close button does: asks the window to close
# (WM_DELETE_WINDOW), so the program decides what closing means.
close_window() {
    /usr/bin/python3 - "$1" <<'PY'
import sys
from Xlib import X, display, protocol
screen = display.Display()
window = screen.create_resource_object('window', int(sys.argv[1]))
message = protocol.event.ClientMessage(window=window, client_type=screen.intern_atom('WM_PROTOCOLS'),
                                       data=(32, [screen.intern_atom('WM_DELETE_WINDOW'), X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
screen.flush()
PY
}

# wait_until_gone PID [SECONDS]: waits until the process, ours or not, has ended.
wait_until_gone() {
    for _ in $(seq $((${2:-10} * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "process $1 still runs"
}

# wait_for_exit PID [SECONDS]: waits until our child process has ended; EXIT_STATUS is then
# its exit status.
wait_for_exit() {
    wait_until_gone "$@"
    EXIT_STATUS=0
    wait "$1" || EXIT_STATUS=$?
}

# last_log_message: the saved log's last line, without its timestamp.
last_log_message() {
    log_file_messages | grep . | tail -1
}

# start_logind: the fake logind on the private bus.
start_logind() {
    /usr/bin/python3 -m dbusmock --system --template logind >>"$E2E_WORK/logind.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        [ "$(fake_logind on-bus)" = yes ] && return 0
        sleep 0.1
    done
    fail "the fake logind did not come up: $(cat "$E2E_WORK/logind.log")"
}

# fake_logind on-bus | sleep | wake | inhibitors: asks or drives the fake logind. "inhibitors"
# prints how many sleep delay inhibitors Voltaro holds.
fake_logind() {
    /usr/bin/python3 - "$1" <<'PY'
import os, sys
import dbus
bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])
command = sys.argv[1]
if command == 'on-bus':
    print('yes' if bus.name_has_owner('org.freedesktop.login1') else 'no')
    sys.exit(0)
logind = bus.get_object('org.freedesktop.login1', '/org/freedesktop/login1')
if command in ('sleep', 'wake'):
    logind.EmitSignal('org.freedesktop.login1.Manager', 'PrepareForSleep', 'b',
                      [dbus.Boolean(command == 'sleep')], dbus_interface='org.freedesktop.DBus.Mock')
elif command == 'inhibitors':
    held = logind.ListInhibitors(dbus_interface='org.freedesktop.login1.Manager')
    print(sum(1 for what, who, _, mode, _, _ in held if (what, who, mode) == ('sleep', 'Voltaro', 'delay')))
else:
    sys.exit('fake_logind: unknown command ' + command)
PY
}

# wait_for_inhibitors COUNT [SECONDS]: waits until Voltaro holds that many sleep inhibitors.
wait_for_inhibitors() {
    local deadline=$((SECONDS + ${2:-10})) held
    while ((SECONDS < deadline)); do
        held=$(fake_logind inhibitors)
        [ "$held" = "$1" ] && return 0
        sleep 0.1
    done
    fail "Voltaro holds $held sleep inhibitors, not $1"
}

# write_file PATH VALUE: replaced in one step, as the kernel's files never show half a number.
write_file() {
    mkdir -p "$(dirname "$1")"
    printf '%s\n' "$2" >"$1.tmp" && mv "$1.tmp" "$1"
}

# set_supply NAME KEY=VALUE...
set_supply() {
    local name=$1; shift
    local pair
    for pair in "$@"; do write_file "$E2E_TREE/$name/${pair%%=*}" "${pair#*=}"; done
}

# set_battery_percent PERCENT [ONLINE]: a 50 Wh battery at PERCENT and a little above (so the
# percentage reads exactly), discharging, or charging with ONLINE=1 on the charger.
set_battery_percent() {
    local status=Discharging
    [ "${2:-0}" = 1 ] && status=Charging
    set_supply AC type=Mains online="${2:-0}"
    set_supply BAT0 type=Battery present=1 status=$status energy_now=$(($1 * 500000 + 1000)) \
        energy_full=50000000 voltage_now=12000000 current_now=900000
}

# set_discharging_battery: the charger unplugged, one battery at 80 % running down.
set_discharging_battery() {
    set_supply AC type=Mains online=0
    set_supply BAT0 type=Battery present=1 status=Discharging energy_now=40000000 energy_full=50000000 \
        voltage_now=12000000 current_now=900000
}

# send_uevent ACTION SUBSYSTEM: a message as the kernel writes it, to the stand-in socket
# (VOLTARO_POWER_EVENT_SOCKET).
send_uevent() {
    /usr/bin/python3 - "$VOLTARO_POWER_EVENT_SOCKET" "$1" "$2" <<'PY'
import socket, sys
path, action, subsystem = sys.argv[1:]
devpath = '/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0A08:00/device:00/PNP0C09:00/ACPI0003:00/power_supply/AC'
fields = [f'{action}@{devpath}', f'ACTION={action}', f'DEVPATH={devpath}', f'SUBSYSTEM={subsystem}',
          'POWER_SUPPLY_NAME=AC', 'POWER_SUPPLY_TYPE=Mains', 'SEQNUM=4563']
message = b''.join(field.encode() + b'\0' for field in fields)
if subsystem == 'garbage':
    message = b'\x89\x01garbage without any end'
with socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM) as s:
    s.sendto(message, path)
PY
}

start_voltaro() {
    "$VOLTARO" >"$E2E_WORK/voltaro.out" 2>&1 &
    VOLTARO_PID=$!
    E2E_PIDS+=("$VOLTARO_PID")
}

# start_on_discharging_battery: a private X server and system bus, the battery at 80 % running
# down; Voltaro started, its welcome window dismissed and its first poll logged.
start_on_discharging_battery() {
    start_xvfb
    start_system_bus
    set_discharging_battery
    start_voltaro
    dismiss_welcome
    wait_for_message "--- Running on battery (current charge = 80%)"
}

# stop_voltaro: SIGTERM, then the process must end by itself with status 0.
stop_voltaro() {
    kill -TERM "$VOLTARO_PID"
    local status=0
    wait "$VOLTARO_PID" || status=$?
    [ "$status" -eq 0 ] || fail "Voltaro ended with status $status after SIGTERM"
}

# log_file_messages: the log file's lines (carriage-return ends) without their timestamps.
log_file_messages() {
    tr '\r' '\n' <"$LOG_FILE" | sed -E 's/^[0-9-]+ [0-9:]+: //'
}

# wait_for_window TITLE: the id of the visible window of that title.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window titled '$1'"
}

# wait_for_window_gone TITLE: waits until no visible window has that title.
wait_for_window_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window '$1' stayed"
}

# press WINDOW KEYS...: gives the window the keyboard and presses the keys.
press() {
    local window=$1
    shift
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
}

# log_text: the log view's whole text, selected and copied from the keyboard.
log_text() {
    local window
    window=$(wait_for_window Voltaro)
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool mousemove --window "$window" 200 150 click 1
    printf '' | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null || true
}

# log_messages [--strict]: the log's lines without their "YYYY-MM-DD hh:mm:ss: " timestamps;
# with --strict, after checking that every line has one.
log_messages() {
    local text
    text=$(log_text)
    if [ "${1:-}" = --strict ] && printf '%s\n' "$text" | grep -v -E '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}: ' | grep -q .; then
        fail "a log line without a timestamp: $text"
    fi
    printf '%s\n' "$text" | sed -E 's/^[0-9-]+ [0-9:]+: //'
}

# wait_for_message TEXT [SECONDS]: waits until the log holds the line.
wait_for_message() {
    local deadline=$((SECONDS + ${2:-15}))
    while ((SECONDS < deadline)); do
        log_messages | grep -qxF -- "$1" && return 0
        sleep 1
    done
    echo "--- log so far:" >&2
    log_messages >&2
    fail "no log line '$1'"
}

# dismiss_welcome: a first run (no log file) opens the welcome window; press its button.
dismiss_welcome() {
    local window
    window=$(wait_for_window "Welcome to Voltaro")
    press "$window" Return
    wait_for_window_gone "Welcome to Voltaro"
}

screenshot() {
    import -window root "$E2E_SHOTS/$1.png"
    echo "screenshot: $E2E_SHOTS/$1.png"
}
