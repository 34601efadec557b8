#!/usr/bin/env bash
# `voltaro status` for status bars. Without a running Voltaro it prints the kernel's reading
# with no estimate and no peripherals; a follower started then waits for Voltaro to appear on the session bus,
# follows it, and has a new line within a second of the charger being plugged (the kernel's
# message); when its reader goes away it ends quietly at its next line. A wrong --template
# ends with status 2 naming the field. A program that holds Voltaro's bus name first keeps
# it: Voltaro runs without publishing, and `status` says so and reads the kernel. A wireless
# mouse reaches the bus, the follower's tooltip, the json format and the {peripherals} field.
VOLTARO=${1:?usage: status-bar.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
start_session_bus
set_battery_percent 45
mkdir -p "$HOME/Library/Logs"
: >"$LOG_FILE" # an earlier run's log: no welcome window
export VOLTARO_POWER_EVENT_SOCKET=$E2E_WORK/uevents

# wait_for_line FILE TEXT SECONDS: waits until FILE has a line holding TEXT.
wait_for_line() {
    for _ in $(seq $(($3 * 50))); do
        grep -qF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.02
    done
    fail "no line with '$2' in $1 after $3 s: $(tr '\n' '|' <"$1")"
}

# Without Voltaro: the kernel's reading, no estimate, status 0.
[ "$("$VOLTARO" status)" = "45% discharging" ] || fail "status without Voltaro: $("$VOLTARO" status 2>&1)"
nb=$'\xc2\xa0' # German puts a space no line breaks at before the percent sign
[ "$(LANGUAGE=de LANG=de_DE.UTF-8 "$VOLTARO" status)" = "45${nb}% entlädt" ] ||
    fail "status in German: $(LANGUAGE=de LANG=de_DE.UTF-8 "$VOLTARO" status 2>&1)"
json=$("$VOLTARO" status --format json)
case $json in
    '{"Percentage":45,"State":"discharging","TimeToEmpty":null,"TimeToFull":null,"Estimating":null,'*) ;;
    *) fail "json without Voltaro: $json" ;;
esac
case $json in
    *',"Peripherals":[]}') ;;
    *) fail "json without Voltaro has peripherals: $json" ;;
esac
status=0
"$VOLTARO" status --template '{percentage} {nope}' >"$E2E_WORK/template.out" 2>"$E2E_WORK/template.err" || status=$?
[ "$status" = 2 ] || fail "a bad template ended with $status"
grep -qF '{nope}' "$E2E_WORK/template.err" || fail "the error does not name the field: $(cat "$E2E_WORK/template.err")"
[ -s "$E2E_WORK/template.out" ] && fail "a bad template printed: $(cat "$E2E_WORK/template.out")"

# A follower before Voltaro, and one whose reader takes a single line and leaves.
"$VOLTARO" status --follow --format waybar >"$E2E_WORK/follow.out" 2>"$E2E_WORK/follow.err" &
FOLLOWER=$!
E2E_PIDS+=("$FOLLOWER")
mkfifo "$E2E_WORK/short-pipe"
"$VOLTARO" status --follow >"$E2E_WORK/short-pipe" 2>"$E2E_WORK/short.err" &
SHORT=$!
E2E_PIDS+=("$SHORT")
head -n 1 "$E2E_WORK/short-pipe" >/dev/null
wait_for_line "$E2E_WORK/follow.out" '"tooltip":"45% discharging","class":["discharging"]' 5

start_voltaro
wait_for_line "$E2E_WORK/follow.out" '"tooltip":"45% discharging, estimating time left"' 15
[ -S "$VOLTARO_POWER_EVENT_SOCKET" ] || sleep 1
[ "$(busctl --user get-property org.example.vesk.Voltaro /org/example/vesk/Voltaro \
    org.example.vesk.Voltaro.Battery1 State 2>/dev/null)" = 's "discharging"' ] ||
    gdbus introspect --session --dest org.example.vesk.Voltaro --object-path /org/example/vesk/Voltaro >&2 ||
    fail "State is not discharging on the bus"

# The charger: the kernel's message, and a new line within a second.
lines=$(wc -l <"$E2E_WORK/follow.out")
set_supply AC online=1
set_supply BAT0 status=Charging
start=$(date +%s%N)
send_uevent change power_supply
wait_for_line "$E2E_WORK/follow.out" '"class":["charging"]' 5
took=$((($(date +%s%N) - start) / 1000000))
((took < 1000)) || fail "the plug took $took ms to reach the follower"
(($(wc -l <"$E2E_WORK/follow.out") == lines + 1)) || fail "not one new line for the plug: $(tail -n 3 "$E2E_WORK/follow.out")"

# The reader of the short follower is gone: its next line ends it, quietly and with status 0.
status=0
wait "$SHORT" || status=$?
[ "$status" = 0 ] || fail "the follower whose reader left ended with $status"
[ -s "$E2E_WORK/short.err" ] && fail "the follower whose reader left said: $(cat "$E2E_WORK/short.err")"

# A mouse comes: on the bus, in the follower's tooltip, in json and in a template.
set_supply hidpp_battery_0/device/input/input22 name="Logitech MX Master 3"
set_supply hidpp_battery_0/device/input/input22/capabilities rel=1943 key="1f0000 0 0 0 0"
set_supply hidpp_battery_0 type=Battery scope=Device model_name="MX Master 3" serial_number=4099-ab-12 \
    status=Discharging capacity=40
send_uevent change power_supply
wait_for_line "$E2E_WORK/follow.out" '\nMouse (MX Master 3): 40%"' 5
peripherals=$(busctl --user get-property org.example.vesk.Voltaro /org/example/vesk/Voltaro \
    org.example.vesk.Voltaro.Battery1 Peripherals 2>&1)
[ "$peripherals" = 'a(sssu) 1 "serial:MX Master 3/4099-ab-12" "MX Master 3" "mouse" 40' ] ||
    fail "Peripherals on the bus: $peripherals"
json=$("$VOLTARO" status --format json)
case $json in
    *',"Peripherals":[{"id":"serial:MX Master 3/4099-ab-12","name":"MX Master 3","kind":"mouse","percent":40}]}') ;;
    *) fail "json with a mouse: $json" ;;
esac
[ "$("$VOLTARO" status --template '[{peripherals}]')" = "[Mouse (MX Master 3) 40%]" ] ||
    fail "{peripherals}: $("$VOLTARO" status --template '[{peripherals}]' 2>&1)"

# Voltaro ends: the follower goes back to the kernel's reading and waits for the next one.
stop_voltaro
wait_for_line "$E2E_WORK/follow.out" '"tooltip":"45% charging","class":["charging"]' 5
kill -0 "$FOLLOWER" 2>/dev/null || fail "the follower ended with Voltaro"
[ -s "$E2E_WORK/follow.err" ] && fail "the follower said: $(cat "$E2E_WORK/follow.err")"

# Another program holds the name first: it keeps it, Voltaro runs on, `status` says so.
/usr/bin/python3 -m dbusmock --session org.example.vesk.Voltaro /org/example/vesk/Voltaro org.example.Other \
    >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_for_session_name org.example.vesk.Voltaro || fail "the other program did not take the name"
owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetNameOwner org.example.vesk.Voltaro)
start_voltaro
wait_in_log() { for _ in $(seq 250); do grep -qF "$1" "$E2E_WORK/voltaro.out" && return 0; sleep 0.02; done; return 1; }
wait_in_log "The readings are not on the session bus" || fail "Voltaro did not say the name is taken: $(cat "$E2E_WORK/voltaro.out")"
[ "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetNameOwner org.example.vesk.Voltaro)" = "$owner" ] || fail "the name changed hands"
out=$("$VOLTARO" status 2>"$E2E_WORK/taken.err") || fail "status failed with the name taken"
[ "$out" = "45% charging" ] || fail "status with the name taken printed '$out'"
grep -qF "is held by a program that does not answer as Voltaro" "$E2E_WORK/taken.err" ||
    fail "status did not say who holds the name: $(cat "$E2E_WORK/taken.err")"
kill -0 "$VOLTARO_PID" || fail "Voltaro ended with its name taken"
# The follower said it once, and a flood of changes of wrong types from the name's owner
# prints nothing and harms nothing.
grep -qF "is held by a program that does not answer as Voltaro" "$E2E_WORK/follow.err" ||
    fail "the follower did not say who holds the name: $(cat "$E2E_WORK/follow.err")"
lines=$(wc -l <"$E2E_WORK/follow.out")
for value in "<'garbage'>" "<int64 -1>" "<true>"; do
    gdbus call --session --dest org.example.vesk.Voltaro --object-path /org/example/vesk/Voltaro \
        --method org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.DBus.Properties PropertiesChanged 'sa{sv}as' \
        "[<'org.example.vesk.Voltaro.Battery1'>, <{'Percentage': $value, 'State': $value}>, <@as []>]" >/dev/null
done
"$VOLTARO" status >/dev/null 2>&1 # a round trip on the bus, after the signals
kill -0 "$FOLLOWER" 2>/dev/null || fail "the follower ended under a flood of wrong changes"
(($(wc -l <"$E2E_WORK/follow.out") == lines)) || fail "wrong changes printed: $(tail -n 2 "$E2E_WORK/follow.out")"
stop_voltaro
echo "PASS: status reads the kernel or Voltaro, follows it through a plug in $took ms and a mouse, ends with its reader, and leaves a taken name alone"
