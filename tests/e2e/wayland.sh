#!/usr/bin/env bash
# Under Wayland (weston with its headless backend and its desktop shell): Voltaro connects,
# its window shows (a toplevel surface with a picture attached), the compositor is told the
# desktop entry's name as the window's app id (it finds the icon through that entry), the tray
# item registers over StatusNotifierItem, and Quit from the tray ends Voltaro with its log
# saved. The client's side of the protocol (WAYLAND_DEBUG) is the record of what was said.
VOLTARO=${1:?usage: wayland.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

APP_ID=org.example.vesk.Voltaro
PROTOCOL_LOG=$E2E_WORK/voltaro.out

start_weston() {
    weston --backend=headless-backend.so --use-pixman --width=1024 --height=700 --no-config \
        --socket=wayland-e2e --debug --log="$E2E_WORK/weston.log" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && grep -q "launching '.*weston-desktop-shell'" "$E2E_WORK/weston.log" &&
            break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] || fail "weston did not start: $(cat "$E2E_WORK/weston.log")"
    export WAYLAND_DISPLAY=wayland-e2e QT_QPA_PLATFORM=wayland
    unset DISPLAY
}

# window_app_id: the app id of Voltaro's first toplevel window once a picture is attached to
# its surface; nothing before that.
window_app_id() {
    local xdg_surface surface toplevel
    read -r xdg_surface surface < <(sed -n \
        's/.*-> xdg_wm_base@[0-9]*\.get_xdg_surface(new id xdg_surface@\([0-9]*\), wl_surface@\([0-9]*\)).*/\1 \2/p;T;q' \
        "$PROTOCOL_LOG") || return 0
    toplevel=$(sed -n "s/.*-> xdg_surface@$xdg_surface\.get_toplevel(new id xdg_toplevel@\([0-9]*\)).*/\1/p;T;q" \
        "$PROTOCOL_LOG")
    grep -q -- "-> wl_surface@$surface\.attach(wl_buffer@" "$PROTOCOL_LOG" || return 0
    sed -n "s/.*-> xdg_toplevel@$toplevel\.set_app_id(\"\(.*\)\").*/\1/p;T;q" "$PROTOCOL_LOG"
}

start_system_bus
start_session_bus
start_sni_watcher
start_weston
set_discharging_battery
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE"

export WAYLAND_DEBUG=client
start_voltaro
unset WAYLAND_DEBUG
wait_for_sni_item
deadline=$((SECONDS + 15))
while [ -z "$(window_app_id)" ]; do
    ((SECONDS < deadline)) || fail "no Voltaro window showed; Voltaro said: $(grep -v '^\[' "$PROTOCOL_LOG")"
    sleep 0.2
done
[ "$(window_app_id)" = "$APP_ID" ] || fail "the compositor was told the app id '$(window_app_id)', not $APP_ID"

sleep 1
mkdir -p "$E2E_WORK/shots"
(cd "$E2E_WORK/shots" && weston-screenshooter) || fail "weston-screenshooter failed"
mv "$E2E_WORK"/shots/wayland-screenshot-*.png "$E2E_SHOTS/wayland.png"
echo "screenshot: $E2E_SHOTS/wayland.png"

kill -0 "$VOLTARO_PID" 2>/dev/null || fail "Voltaro ended: $(grep -v '^\[' "$PROTOCOL_LOG")"
sni click Quit
wait_for_exit "$VOLTARO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Voltaro ended with status $EXIT_STATUS after Quit"
last=$(last_log_message)
[ "$last" = "--- Voltaro terminated" ] || fail "the saved log ends with '$last'"
echo "PASS: under Wayland the window shows with the app id $APP_ID, and the tray item works"
