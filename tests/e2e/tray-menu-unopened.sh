#!/usr/bin/env bash
# A StatusNotifierItem host that reads Voltaro's menu without ever opening it (no AboutToShow,
# as Xfce's panel does before it sizes its first popup) finds the whole menu as it is now: the
# readings with the time left, power and health after the controller's own lines, then the
# commands. Its entries keep their ids while the readings change, and the item's tooltip tells
# the charge and the time left.
VOLTARO=${1:?usage: tray-menu-unopened.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_sni_desktop
set_discharging_battery
set_supply BAT0 energy_full_design=57000000 cycle_count=412
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE" # an earlier run's log: no welcome window

start_voltaro
wait_for_sni_item

# wait_for_layout LINE...: waits until the unopened menu holds every line; LAYOUT is then the
# menu's "<id> <entry>" lines.
wait_for_layout() {
    local deadline=$((SECONDS + 15)) line missing
    while ((SECONDS < deadline)); do
        LAYOUT=$(sni layout 2>/dev/null) || true
        missing=0
        for line in "$@"; do
            cut -d' ' -f2- <<<"$LAYOUT" | grep -qxF -- "$line" || missing=1
        done
        ((missing == 0)) && return 0
        sleep 0.2
    done
    fail "the unopened menu lacks one of: $*; it holds: $LAYOUT"
}

wait_for_layout "Charge: 80%" "Voltage: 12.00V" "Amperage: -900mA" "Estimating time left…" "Power: 10.8 W" \
    "Health: 88% (412 cycles)" "Show Voltaro" "Quit"
entries=$(cut -d' ' -f2- <<<"$LAYOUT")
grep -q '^Running on Battery since ' <<<"$entries" || fail "no time on battery in: $entries"
[ "$(tail -5 <<<"$entries" | tr '\n' '|')" = "Show Voltaro|About Voltaro|Preferences…|[ ] Start at Login|Quit|" ] ||
    fail "the menu does not end with its five commands: $entries"
[ "$(grep -n -xF "Amperage: -900mA" <<<"$entries" | cut -d: -f1)" -lt \
    "$(grep -n -xF "Estimating time left…" <<<"$entries" | cut -d: -f1)" ] ||
    fail "the new lines are not after the controller's own: $entries"
tooltip=$(sni tooltip)
grep -qxF "Voltaro — 80%, estimating…" <<<"$tooltip" || fail "the tooltip says: $tooltip"

# The charge falls and the power changes: the same entries carry the new texts.
before=$LAYOUT
set_supply BAT0 energy_now=10000000 current_now=1500000
wait_for_layout "Charge: 20%" "Power: 18.0 W"
[ "$(cut -d' ' -f1 <<<"$LAYOUT" | tr '\n' ' ')" = "$(cut -d' ' -f1 <<<"$before" | tr '\n' ' ')" ] ||
    fail "the entries' ids changed: before $(tr '\n' '|' <<<"$before"), now $(tr '\n' '|' <<<"$LAYOUT")"
tooltip=$(sni tooltip)
grep -qxF "Voltaro — 20%, estimating…" <<<"$tooltip" || fail "the tooltip did not follow: $tooltip"

stop_voltaro
echo "PASS: the unopened menu holds the current readings with stable ids; the tooltip follows"
