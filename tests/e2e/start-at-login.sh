#!/usr/bin/env bash
# Start at Login: File › Start at Login writes an XDG autostart entry that desktop tools
# accept; the tray menu's item reads the entry back each time it opens (another tool may
# remove it) and can write it again; and a session starting the entry the way desktops do
# (GLib's launcher) starts this very program, with its window hidden when it was closed
# last time. The program sits in a folder whose name needs quoting in the entry.
VOLTARO_BUILT=${1:?usage: start-at-login.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

ENTRY=$XDG_CONFIG_HOME/autostart/org.example.vesk.Voltaro.desktop
# A copy of the program with its bundle beside it, in an awkward folder. (Not with a "%":
# the entry doubles it as the format asks, but GLib looks for the program before undoing that.)
program_dir="$HOME/opt/it's \"Voltaro\" \$HOME"
mkdir -p "$program_dir"
cp "$VOLTARO_BUILT" "$program_dir/voltaro"
ln -s "$(cd "$(dirname "$VOLTARO_BUILT")" && pwd)/Voltaro.bundle" "$program_dir/Voltaro.bundle"
VOLTARO=$program_dir/voltaro

start_xvfb
start_system_bus
start_session_bus
start_sni_watcher # a tray, so that closing the window only hides it
set_discharging_battery
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE"

# wait_for_entry present|absent
wait_for_entry() {
    local state
    for _ in $(seq 50); do
        state=absent
        [ -e "$ENTRY" ] && state=present
        [ "$state" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the autostart entry is not $1"
}

# tray_item_state: "[x]" or "[ ]", as the tray menu shows Start at Login.
tray_item_state() {
    sni menu | sed -n 's/^\(\[.\]\) Start at Login$/\1/p'
}

start_voltaro
wait_for_sni_item
window=$(wait_for_window Voltaro)
[ ! -e "$ENTRY" ] || fail "an autostart entry before anything was chosen"
[ "$(tray_item_state)" = "[ ]" ] || fail "Start at Login is checked without an entry"

# File › Start at Login, from the keyboard.
press "$window" alt+f
sleep 0.5
xdotool key s
wait_for_entry present
desktop-file-validate "$ENTRY" || fail "the entry does not validate: $(cat "$ENTRY")"
grep -qx 'X-Voltaro-Autostart=true' "$ENTRY" || fail "the entry is not marked as Voltaro's: $(cat "$ENTRY")"
grep -qx 'Icon=org.example.vesk.Voltaro' "$ENTRY" || fail "the entry has another icon: $(cat "$ENTRY")"
[ "$(tray_item_state)" = "[x]" ] || fail "the tray menu does not show Start at Login checked"

# Another tool removes the entry: the menu says so the next time it opens; choosing the item
# writes the entry again.
rm "$ENTRY"
[ "$(tray_item_state)" = "[ ]" ] || fail "Start at Login stays checked after the entry was removed"
sni click "Start at Login"
wait_for_entry present
[ "$(tray_item_state)" = "[x]" ] || fail "Start at Login is not checked after choosing it"

# Closing the window is remembered: the next start leaves it closed.
close_window "$window"
sleep 1
sni click Quit
wait_for_exit "$VOLTARO_PID"

# Log in again: the session starts the entry.
gio launch "$ENTRY" >"$E2E_WORK/gio.out" 2>&1 || fail "gio launch failed: $(cat "$E2E_WORK/gio.out")"
wait_for_sni_item
VOLTARO_PID=$(sni pid)
E2E_PIDS+=("$VOLTARO_PID")
[ "$(readlink "/proc/$VOLTARO_PID/exe")" = "$VOLTARO" ] ||
    fail "the entry started $(readlink "/proc/$VOLTARO_PID/exe"), not $VOLTARO"
sleep 2
xdotool search --onlyvisible --name '^Voltaro$' >/dev/null 2>&1 && fail "the window showed although it was closed last time"
kill -0 "$VOLTARO_PID" 2>/dev/null || fail "Voltaro started from the entry did not keep running"

# Turned off from the tray: the entry goes.
sni click "Start at Login"
wait_for_entry absent
sni click Quit
wait_until_gone "$VOLTARO_PID"
last=$(last_log_message)
[ "$last" = "--- Voltaro terminated" ] || fail "the saved log ends with '$last'"
echo "PASS: Start at Login writes, reads back and removes the autostart entry, which starts Voltaro hidden"
