#!/usr/bin/env bash
# The About window, from the keyboard: Help › About Voltaro (Alt+H, A) opens it titled
# "Voltaro" beside the main window; its update button (Alt+U) asks the update server, here a
# loopback python http.server that publishes another version, and the new-version alert comes
# up; "Later" (Escape) answers it and opens nothing; Escape then closes the About window and
# leaves the main window. Screenshots of the About window and of the alert.
VOLTARO=${1:?usage: about-window.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

# The update server: a folder served on 127.0.0.1 at a port of the system's choosing.
mkdir -p "$E2E_WORK/www/vesk/webupdate"
cat >"$E2E_WORK/www/vesk/webupdate/Voltaro.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>applicationVersion</key><string>9.9</string>
	<key>applicationDownloadURL</key><string>http://127.0.0.1:9/Voltaro-9.9.tar.gz</string>
</dict>
</plist>
XML
/usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$E2E_WORK/www" \
    >"$E2E_WORK/http.log" 2>&1 &
E2E_PIDS+=($!)
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$E2E_WORK/http.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the update server did not start: $(cat "$E2E_WORK/http.log")"
export VOLTARO_UPDATE_BASE_URL="http://127.0.0.1:$port/vesk/webupdate/"
# Nothing may stand between Voltaro and the loopback server.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1

# about_window MAIN: the id of the visible window titled "Voltaro" that is not the main window.
about_window() {
    local id
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name '^Voltaro$' 2>/dev/null); do
            [ "$id" != "$1" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no About window; Voltaro said: $(cat "$E2E_WORK/voltaro.out")"
}

start_on_discharging_battery
main=$(wait_for_window Voltaro)

press "$main" alt+h
sleep 0.5
xdotool key a
about=$(about_window "$main")
[ "$(xdotool getwindowname "$about")" = Voltaro ] || fail "the About window is titled '$(xdotool getwindowname "$about")'"
sleep 0.5
screenshot about-window

press "$about" alt+u
alert=$(wait_for_window "A new version of Voltaro is available!")
sleep 0.5
screenshot about-update-alert
press "$alert" Escape
wait_for_window_gone "A new version of Voltaro is available!"
grep -qE '"GET /vesk/webupdate/Voltaro\.xml HTTP/1\.[01]" 200' "$E2E_WORK/http.log" ||
    fail "the update server was not asked: $(cat "$E2E_WORK/http.log")"
for line in "Web update: updating Voltaro (" "Web update: getting \"$VOLTARO_UPDATE_BASE_URL" "Web update: success!"; do
    grep -qF -- "$line" "$E2E_WORK/voltaro.out" || fail "no console line '$line': $(cat "$E2E_WORK/voltaro.out")"
done

# Escape closes the About window; the main window stays.
press "$about" Escape
for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --name '^Voltaro$' 2>/dev/null | wc -l)" -eq 1 ] && break
    sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^Voltaro$' 2>/dev/null)" = "$main" ] ||
    fail "Escape did not close the About window alone"
grep -q 'AboutPanel: Failed' "$E2E_WORK/voltaro.out" && fail "the About window failed to load"

stop_voltaro
echo "PASS: the About window from the menu, its update check and Escape"
