#!/usr/bin/env bash
# Voltaro in German (LANGUAGE=de, LANG=de_DE.UTF-8), as a German user meets it:
#
# 1. On a desktop with a StatusNotifierItem tray, the tray's menu and tooltip as the desktop
#    reads them: the commands in German, the readings in German words, a space before each
#    unit, the voltage, power and health in German number format; the translation and Qt's
#    own German are mapped, and the log file stays English.
# 2. Under an X tray (trayer): the welcome window by its German title, the log still English
#    when copied from the window, the menus reached by their German keys (Alt+D for Datei,
#    Alt+B then E for Einstellungen, Alt+H then B for Über Voltaro), and the tray menu's
#    Beenden. Screenshots: the welcome window, the main window with its File menu open, the
#    Preferences window, the About window and the tray menu.
#
# Also --help in French, and that English before German in LANGUAGE loads no translation.
VOLTARO=${1:?usage: german.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

# The space no line breaks at, which German and French put between a number and its unit.
nb=$'\xc2\xa0'

# in_german: the rest of the test runs Voltaro in German.
in_german() {
    export LANGUAGE=de LANG=de_DE.UTF-8
}

# mapped_translations PID: the translation files the process has mapped, one name a line.
mapped_translations() {
    grep -oE '[^/]+/[^/ ]+\.qm$' "/proc/$1/maps" | sort -u
}

# --help answers in the user's language before anything else happens; English first wins.
[ "$(LANGUAGE=fr "$VOLTARO" --help | head -1)" = "Utilisation${nb}: voltaro [options]" ] ||
    fail "--help in French begins: $(LANGUAGE=fr "$VOLTARO" --help | head -1)"
[ "$(LANGUAGE=en:de "$VOLTARO" --help | head -1)" = "Usage: voltaro [options]" ] ||
    fail "English before German did not keep --help English"

# 1. The tray's menu and tooltip as a StatusNotifierItem host reads them.
start_sni_desktop
set_discharging_battery
set_supply BAT0 energy_full_design=57000000 cycle_count=412
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE" # an earlier run's log: no welcome window
in_german
start_voltaro
wait_for_sni_item

expected="Ladestand: 80${nb}%|Spannung: 12,00${nb}V|Stromstärke: -900${nb}mA|Restzeit wird geschätzt${nb}…|Leistung: 10,8${nb}W|"
expected+="Akkuzustand: 88${nb}% (412 Ladezyklen)|---|[ ] Wach halten|---|Voltaro anzeigen|Über Voltaro|Einstellungen${nb}…|"
expected+="[ ] Beim Anmelden starten|Beenden|"
menu=""
for _ in $(seq 150); do
    menu=$(sni menu 2>/dev/null | grep -v '^Im Akkubetrieb seit ' | sed '1{/^---$/d}' | tr '\n' '|') || true
    [ "$menu" = "$expected" ] && break
    sleep 0.1
done
[ "$menu" = "$expected" ] || fail "the German tray menu reads: $menu"
# Read whole first: grep -q stops at the first line, and the host writing the rest into the
# closed pipe would fail the pipeline.
menu=$(sni menu)
grep -qE "^Im Akkubetrieb seit [0-9]+:[0-9]{2}${nb}Std\\.\$" <<<"$menu" || fail "no time on battery in: $menu"
tooltip=$(sni tooltip)
grep -qxF "Voltaro – 80${nb}%, Restzeit wird geschätzt${nb}…" <<<"$tooltip" || fail "the tooltip says: $tooltip"
maps=$(mapped_translations "$VOLTARO_PID")
grep -qx 'de.lproj/Voltaro.qm' <<<"$maps" || fail "the German translation is not mapped: $maps"
grep -qx 'translations/qtbase_de.qm' <<<"$maps" || fail "Qt's German is not mapped: $maps"
stop_voltaro
[ "$(log_file_messages | grep . | tr '\n' '|')" = \
    "--- Voltaro started|--- Running on battery (current charge = 80%)|--- Voltaro terminated|" ] ||
    fail "the log file is not English: $(log_file_messages | tr '\n' '|')"

# 2. Under an X tray, from a first run on.
rm -rf "$HOME" && mkdir -p "$HOME"
unset DBUS_SESSION_BUS_ADDRESS
start_tray_host
start_voltaro
welcome=$(wait_for_window "Willkommen bei Voltaro")
sleep 0.5
screenshot german-welcome
press "$welcome" Return
wait_for_window_gone "Willkommen bei Voltaro"
main=$(wait_for_window Voltaro)
wait_for_message "--- Running on battery (current charge = 80%)"

press "$main" alt+d
sleep 0.5
screenshot german-main-window-file-menu
xdotool key Escape

press "$main" alt+b
sleep 0.3
xdotool key e
preferences=$(wait_for_window "Voltaro-Einstellungen")
sleep 0.5
screenshot german-preferences
press "$preferences" Escape
wait_for_window_gone "Voltaro-Einstellungen"

press "$main" alt+h
sleep 0.3
xdotool key b
about=""
for _ in $(seq 100); do
    about=$(xdotool search --onlyvisible --name '^Voltaro$' 2>/dev/null | grep -vx "$main" | head -1) || true
    [ -n "$about" ] && break
    sleep 0.1
done
[ -n "$about" ] || fail "Alt+H, B did not open the About window; Voltaro said: $(cat "$E2E_WORK/voltaro.out")"
sleep 0.5
screenshot german-about-window
press "$about" Escape

icon=$(tray_icon_window)
before=$(voltaro_windows | wc -l)
xdotool mousemove --window "$icon" 8 8 click 3
wait_for_more_windows "$before"
sleep 0.5
screenshot german-tray-menu
# Beenden is the menu's last item: Up from the top wraps to it.
xdotool key Up Return
wait_for_exit "$VOLTARO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Voltaro ended with status $EXIT_STATUS after Beenden"
[ "$(last_log_message)" = "--- Voltaro terminated" ] || fail "the saved log ends with '$(last_log_message)'"
echo "PASS: Voltaro in German: tray menu, tooltip, windows and keys; the log stays English"
