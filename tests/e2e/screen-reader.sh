#!/usr/bin/env bash
# Voltaro as a screen reader reads it: the accessibility bus of at-spi2-core on a private
# session bus, the screen reader "on", and a client (screen-reader.py, through pyatspi) asking
# what Orca asks. The event log is a read-only multi-line text equal to the log file's lines
# (bytes that are not UTF-8 and NUL bytes read as U+FFFD), read by line and followed by its
# caret; appended lines come as text insertions; the graph is a chart named "Charge history"
# whose description follows the samples; the About window's fields and an alert's texts are
# readable. Every text the client heard is printed.
VOLTARO=${1:?usage: screen-reader.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
start_session_bus
start_accessibility_bus
set_discharging_battery
# A log of an earlier run, with a character of two bytes, a byte that is not UTF-8 and a block
# of NUL bytes as a power cut leaves them (a client that got U+0000 would hear nothing after
# it), and the window open at the start, as it was left.
mkdir -p "$(dirname "$LOG_FILE")" "$XDG_CONFIG_HOME/Vesk"
printf '2026-12-11 05:56:03: --- Voltaro started\r2026-12-11 05:56:08: caf\xc3\xa9 \xff not UTF-8\r\0\0\0\0\r' >"$LOG_FILE"
printf '[General]\nstatisticsWindow=true\n' >"$XDG_CONFIG_HOME/Vesk/Voltaro.conf"

# heard WHAT...: what the client read, printed for the record and kept in $HEARD.
heard() {
    HEARD=$(screen_reader "$@") || fail "the screen reader could not read $*"
    printf '%s\n' "--- heard ($*):" "$HEARD"
}

# log_file_text: the log file as a screen reader reads it: "\n" line ends, U+FFFD for bytes
# that are not UTF-8 and for NUL bytes.
log_file_text() {
    /usr/bin/python3 -c 'import sys; sys.stdout.write(open(sys.argv[1], "rb").read().replace(b"\r", b"\n").decode("utf-8", "replace").replace("\0", "\ufffd"))' "$LOG_FILE"
}

# wait_for_heard PATTERN WHAT: waits until the client listening for events has heard a line
# matching the extended regular expression PATTERN.
wait_for_heard() {
    for _ in $(seq 100); do
        grep -qE -- "$1" "$E2E_WORK/events" && return 0
        sleep 0.1
    done
    fail "$2 was not heard: $(cat "$E2E_WORK/events")"
}

# wait_for_read_line TEXT [SECONDS]: waits until the log, as the screen reader reads it, has a
# line ending in TEXT.
wait_for_read_line() {
    local deadline=$((SECONDS + ${2:-15}))
    while ((SECONDS < deadline)); do
        screen_reader text | grep -qE -- "(^|: )$1\$" && return 0
        sleep 0.5
    done
    fail "the screen reader never read '$1': $(screen_reader text)"
}

start_voltaro
main=$(wait_for_window Voltaro)
screen_reader wait
wait_for_read_line "--- Running on battery \(current charge = 80%\)"

# --- The event log: a read-only multi-line text, its text the log file's.
heard log
[ "$(sed -n 1p <<<"$HEARD")" = text ] || fail "the log's role: $HEARD"
for state in "read only" "multi line" focusable; do
    grep -q "$state" <<<"$(sed -n 2p <<<"$HEARD")" || fail "the log is not $state: $HEARD"
done
grep -q editable <<<"$(sed -n 2p <<<"$HEARD")" && fail "the log reads as editable: $HEARD"
[ "$(sed -n 3p <<<"$HEARD")" = "Event log" ] || fail "the log's name: $HEARD"
length=$(sed -n 4p <<<"$HEARD")
heard text
[ "$HEARD" = "$(log_file_text)" ] || fail "the log's text is not the file's: $(log_file_text)"
[ "$length" -eq "$(screen_reader text | /usr/bin/python3 -c 'import sys; print(len(sys.stdin.read().encode("utf-16-le")) // 2)')" ] ||
    fail "the log counts $length characters"
# The second line, from an offset inside it.
heard line 50
[ "$HEARD" = "$(printf '41 79\n2026-12-11 05:56:08: caf\u00e9 \ufffd not UTF-8')" ] || fail "the line at offset 50"

# --- The keys move the caret, and the line under it is read.
screen_reader listen 70 object:text-changed:insert object:text-caret-moved \
    object:property-change:accessible-description >"$E2E_WORK/events" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 50); do grep -q listening "$E2E_WORK/events" && break; sleep 0.1; done
xdotool mousemove --window "$main" 200 150 click 1
press "$main" ctrl+Home Down
sleep 0.5
heard caret
[ "$HEARD" = "$(printf '41\n2026-12-11 05:56:08: caf\u00e9 \ufffd not UTF-8')" ] || fail "the caret after Ctrl+Home, Down"
wait_for_heard "^object:text-caret-moved: Event log: 41$" "the caret's move"

# --- The graph: its first sample.
heard graph
[ "$HEARD" = "$(printf 'chart\nCharge history\nNow 80%%.')" ] || fail "the graph after the first sample"

# --- The charger plugged in: the new lines come as insertions, and the second sample, 30 s
# after the first, changes the graph's description.
set_supply AC online=1
set_supply BAT0 status=Charging energy_now=30000000
wait_for_read_line "Charger plugged"
wait_for_heard "^object:text-changed:insert: Event log: .*Charger plugged" "the new line's insertion"
description='^Last (29|30|31) seconds: from 80% to 60%, highest 80%, lowest 60%, charging since 0:0[01]\.$'
deadline=$((SECONDS + 45))
while ((SECONDS < deadline)); do
    screen_reader graph | sed -n 3p | grep -qE "$description" && break
    sleep 1
done
heard graph
sed -n 3p <<<"$HEARD" | grep -qE "$description" || fail "the graph after the second sample"
wait_for_heard "^object:property-change:accessible-description: Charge history: Last" \
    "the change of the graph's description"
echo "--- heard (events):"
cat "$E2E_WORK/events"

# Two samples, one on battery and one charging: the History tab's picture (the front page's).
press "$main" alt+i
sleep 0.5
screenshot history-tab
press "$main" alt+l

# --- The About window (Help › About Voltaro): its fields and buttons.
press "$main" alt+h
sleep 0.5
xdotool key a
for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --name '^Voltaro$' 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
sleep 0.5
heard window Voltaro
for expected in "label: Voltaro: " "label: Version: " "label: 1.0.0: " "label: Copyright " "label: Build " \
    "Version 1.0.0" "push button: Write to Support…: " "push button: Visit Web Site: " \
    "push button: Check for Updates: " "push button: Close: "; do
    grep -qF -- "$expected" <<<"$HEARD" || fail "the About window has no '$expected'"
done
stop_voltaro

# --- An alert: no battery information at all.
rm -rf "${E2E_TREE:?}/BAT0"
start_voltaro
alert=$(wait_for_window "No battery information is available for this system!")
sleep 0.5
heard window "No battery information is available for this system!"
grep -qF "No battery information is available for this system!" <<<"$(sed -n '2,$p' <<<"$HEARD")" ||
    fail "the alert's text was not read"
grep -q "^push button: " <<<"$HEARD" || fail "the alert's button was not read"
press "$alert" Return
wait_for_exit "$VOLTARO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Voltaro ended with status $EXIT_STATUS after the alert"

echo "PASS: the log, the graph, the About window and an alert, as a screen reader reads them"
