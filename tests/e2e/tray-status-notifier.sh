#!/usr/bin/env bash
# The tray of a modern desktop (KDE Plasma, GNOME with AppIndicator, Xfce, waybar): a
# StatusNotifierItem watcher and host on the session bus. Voltaro registers an item there;
# its icon pictures follow the charge; its menu, as a host opens it, holds the fresh readings,
# Show Voltaro, About Voltaro, Preferences…, Start at Login and Quit; closing the window keeps Voltaro running, since
# there is a tray to come back from, and a click on the item shows the window again; and Quit chosen through the menu ends Voltaro through the
# normal termination, so the saved log ends with the termination line.
VOLTARO=${1:?usage: tray-status-notifier.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_sni_desktop
set_discharging_battery
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE" # an earlier run's log: no welcome window

start_voltaro
wait_for_sni_item
window=$(wait_for_window Voltaro)
wait_for_message "--- Running on battery (current charge = 80%)"
[ "$(sni pid)" = "$VOLTARO_PID" ] || fail "the item belongs to process $(sni pid), not Voltaro"

# The icon follows the charge: 80 % and 20 % are different levels.
before=$(sni pixmap)
[ "$before" != none ] || fail "the item has no icon pixmap"
set_supply BAT0 energy_now=10000000
deadline=$((SECONDS + 15))
while [ "$(sni pixmap)" = "$before" ]; do
    ((SECONDS < deadline)) || fail "the icon pixmap stayed the same after the charge fell to 20%"
    sleep 0.2
done

# The menu is read afresh when the host opens it.
menu=$(sni menu)
for entry in "Charge: 20%" "Voltage: 12.00V" "Amperage: -900mA" "Show Voltaro" "About Voltaro" \
    "Preferences…" "[ ] Start at Login" "Quit"; do
    grep -qxF -- "$entry" <<<"$menu" || fail "no menu entry '$entry' in: $menu"
done
[ "$(tail -5 <<<"$menu" | tr '\n' '|')" = "Show Voltaro|About Voltaro|Preferences…|[ ] Start at Login|Quit|" ] ||
    fail "the menu does not end with Show Voltaro, About Voltaro, Preferences…, Start at Login and Quit: $menu"
grep -q '^Running on Battery since ' <<<"$menu" || fail "no time on battery in: $menu"

# With a tray, closing the window only hides it.
close_window "$window"
wait_for_window_gone Voltaro
sleep 1
kill -0 "$VOLTARO_PID" 2>/dev/null || fail "Voltaro quit when its window closed although a tray is there"

# A click on the item brings it back.
sni activate
wait_for_window Voltaro >/dev/null

sni click Quit
wait_for_exit "$VOLTARO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Voltaro ended with status $EXIT_STATUS after Quit"
last=$(last_log_message)
[ "$last" = "--- Voltaro terminated" ] || fail "the saved log ends with '$last'"
[ -z "$(sni items)" ] || fail "the item is still registered: $(sni items)"
echo "PASS: the StatusNotifierItem, its icon, its menu and Quit"
