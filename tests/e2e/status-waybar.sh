#!/usr/bin/env bash
# A real status bar on Wayland: Waybar under a headless sway, with a custom module fed by
# `voltaro status --follow --format waybar`. The module shows Voltaro's text (a screenshot
# with grim, kept in the screenshots folder) and changes its class when the charger is plugged
# in: the style gives each class its own background, which the screenshot shows.
#
# sway refuses to run as root: the desktop runs as an unprivileged test user (made when
# missing), in a session bus of its own, with Voltaro (offscreen) beside it.
VOLTARO=${1:?usage: status-waybar.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"
for tool in sway waybar grim convert; do command -v $tool >/dev/null || fail "no $tool (scripts/setup-debian test)"; done
[ "$(id -u)" = 0 ] || fail "needs root to run the desktop as a test user"
TEST_USER=voltaro-e2e
id "$TEST_USER" >/dev/null 2>&1 || useradd --system --create-home "$TEST_USER"

# The user's own folder; the fake tree stays root's, readable.
DESK=$E2E_WORK/desktop
mkdir -p "$DESK/runtime" "$DESK/home"
chmod 755 "$E2E_WORK"
chmod 700 "$DESK/runtime"
set_battery_percent 45
mkdir -p "$DESK/home/Library/Logs" && : >"$DESK/home/Library/Logs/Voltaro.log"

cat >"$DESK/sway.conf" <<'CONF'
output HEADLESS-1 resolution 640x120 bg #202020 solid_color
CONF
cat >"$DESK/waybar.json" <<CONF
{
    "position": "top",
    "height": 32,
    "modules-left": ["custom/voltaro"],
    "custom/voltaro": {
        "exec": "$VOLTARO status --follow --format waybar",
        "return-type": "json"
    }
}
CONF
cat >"$DESK/style.css" <<'CONF'
* { font-family: "DejaVu Sans", sans-serif; font-size: 16px; }
window#waybar { background: #202020; color: #ffffff; }
#custom-voltaro { padding: 0 12px; }
#custom-voltaro.discharging { background: #b02020; }
#custom-voltaro.charging { background: #20a040; }
CONF
cat >"$DESK/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Inside the test user's session bus: sway, Voltaro, Waybar; a screenshot before and after
# the plug. Arguments: the desktop folder, voltaro, the fake tree.
set -euo pipefail
desk=$1 voltaro=$2 tree=$3
export HOME=$desk/home XDG_CONFIG_HOME=$desk/home/.config XDG_RUNTIME_DIR=$desk/runtime
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait' EXIT
sway -c "$desk/sway.conf" >"$desk/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" >/dev/null && break; sleep 0.1; done
socket=$(compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" | head -1)
[ -n "$socket" ] || { echo "sway did not start: $(cat "$desk/sway.log")" >&2; exit 1; }
export WAYLAND_DISPLAY=$(basename "${socket%.lock}")
QT_QPA_PLATFORM=offscreen VOLTARO_POWER_SUPPLY_ROOT=$tree VOLTARO_POWER_EVENT_SOCKET=$desk/uevents \
    "$voltaro" >"$desk/voltaro.out" 2>&1 &
pids+=($!)
for _ in $(seq 150); do [ -S "$desk/uevents" ] && break; sleep 0.1; done
waybar -c "$desk/waybar.json" -s "$desk/style.css" >"$desk/waybar.log" 2>&1 &
pids+=($!)
# Each step's screenshot once the bar shows the colour asked for (up to 15 s).
shoot() {
    for _ in $(seq 75); do
        grim "$desk/$1.png" 2>/dev/null &&
            [ "$(convert "$desk/$1.png" -format '%[hex:p{6,16}]' info:)" = "$2" ] && return 0
        sleep 0.2
    done
    echo "the bar is not $2 for $1: $(convert "$desk/$1.png" -format '%[hex:p{6,16}]' info:)" >&2
    return 1
}
shoot discharging B02020
echo plug >"$desk/plug-now"
for _ in $(seq 100); do [ -e "$desk/plugged" ] && break; sleep 0.1; done
shoot charging 20A040
SESSION
chmod 755 "$DESK/session.sh"
chown -R "$TEST_USER" "$DESK"

runuser -u "$TEST_USER" -- dbus-run-session -- "$DESK/session.sh" "$DESK" "$VOLTARO" "$E2E_TREE" \
    >"$E2E_WORK/session.out" 2>&1 &
SESSION_PID=$!
E2E_PIDS+=("$SESSION_PID")
for _ in $(seq 300); do [ -e "$DESK/plug-now" ] && break; kill -0 "$SESSION_PID" 2>/dev/null || break; sleep 0.1; done
[ -e "$DESK/plug-now" ] || fail "no bar before the plug: $(cat "$E2E_WORK/session.out" "$DESK/waybar.log" "$DESK/voltaro.out" 2>&1 | tail -20)"
set_battery_percent 45 1
# The message comes from the test user: Voltaro takes its socket's datagrams from its own user only.
export -f send_uevent
runuser -u "$TEST_USER" -- env VOLTARO_POWER_EVENT_SOCKET="$DESK/uevents" bash -c 'send_uevent change power_supply'
touch "$DESK/plugged"
status=0
wait "$SESSION_PID" || status=$?
[ "$status" = 0 ] || fail "the bar did not turn to charging: $(cat "$E2E_WORK/session.out" "$DESK/waybar.log" 2>&1 | tail -20)"
cp "$DESK/discharging.png" "$E2E_SHOTS/waybar-discharging.png"
cp "$DESK/charging.png" "$E2E_SHOTS/waybar-charging.png"
echo "PASS: Waybar shows Voltaro's module and turns it to the charging class at the plug ($E2E_SHOTS/waybar-*.png)"
