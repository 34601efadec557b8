#!/usr/bin/env bash
# The idle program has loaded none of its modules nor the libraries behind them: the plist
# module and libplist come with the first XML or binary property list, the HTTP module and
# libcurl with the first update check, neither of which a launch or a poll reads. In English
# (here C.UTF-8) no translation is loaded either, Voltaro's own or Qt's.
VOLTARO=${1:?usage: idle-loads-no-module.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_on_discharging_battery
sleep 6 # one more 5 s poll
maps=$(cat "/proc/$VOLTARO_PID/maps")
for library in voltaro_plist libplist voltaro_http libcurl '\.qm$'; do
    ! grep -q "$library" <<<"$maps" || fail "the idle program has loaded $library: $(grep "$library" <<<"$maps")"
done
stop_voltaro
echo "PASS: nothing of the modules and no translation is loaded while idle"
