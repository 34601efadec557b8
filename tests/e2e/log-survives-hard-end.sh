#!/usr/bin/env bash
# A run that ends hard loses nothing: every line reaches ~/Library/Logs/Voltaro.log while
# Voltaro runs (the sleep line before logind is let go), a log file removed meanwhile comes
# back whole with the next line, and after SIGKILL the next launch restores the file like any
# other: the killed run's lines up to the end, an empty line, then the new run.
VOLTARO=${1:?usage: log-survives-hard-end.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
set_discharging_battery

# file_messages: the file's lines (carriage-return ends) without their timestamps.
file_messages() {
    [ -f "$LOG_FILE" ] || return 0
    tr '\r' '\n' <"$LOG_FILE" | sed -E 's/^[0-9-]+ [0-9:]+: //'
}

# wait_for_file_message TEXT: the line reaches the file without Voltaro quitting.
wait_for_file_message() {
    for _ in $(seq 50); do
        file_messages | grep -qxF -- "$1" && return 0
        sleep 0.1
    done
    fail "the log file lacks '$1': $(file_messages)"
}

# --- First run: every line is on disk while the program runs.
start_voltaro
dismiss_welcome
wait_for_file_message "--- Running on battery (current charge = 80%)"
wait_for_inhibitors 1
set_supply AC online=1
wait_for_file_message "Charger plugged"

# Once logind is let go, the sleep line is in the file.
fake_logind sleep
wait_for_inhibitors 0 5
file_messages | grep -qxF -- "--- System going to sleep... (battery charge = 80%)" ||
    fail "logind was let go before the sleep line was in the file: $(file_messages)"
fake_logind wake
wait_for_file_message "--- System waking up... (battery charge = 80%)"
wait_for_inhibitors 1

# Someone removes the file: the next line brings it back with the whole log.
rm "$LOG_FILE"
set_supply AC online=0
wait_for_file_message "Charger unplugged"

# --- The power goes.
kill -KILL "$VOLTARO_PID"
wait "$VOLTARO_PID" 2>/dev/null || true
killed=$(file_messages)
expected_killed=$(printf '%s\n' "--- Voltaro started" "--- Running on battery (current charge = 80%)" \
    "Charger plugged" "--- System going to sleep... (battery charge = 80%)" \
    "--- System waking up... (battery charge = 80%)" "Charger unplugged")
[ "$killed" = "$expected_killed" ] || fail "after SIGKILL the file holds: $killed"
if tr '\r' '\n' <"$LOG_FILE" | grep -v -E '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}: ' | grep -q .; then
    fail "a line of the file without its timestamp: $(tr '\r' '\n' <"$LOG_FILE")"
fi
[ "$(tail -c 1 "$LOG_FILE")" = $'\r' ] || fail "the file does not end with a whole line"
cp "$LOG_FILE" "$E2E_WORK/killed.log"

# --- The next launch: no welcome window, the killed run restored, then this run.
start_voltaro
expected_restarted=$(printf '%s\n' "$expected_killed" "" "--- Voltaro started" \
    "--- Running on battery (current charge = 80%)")
[ "$(log_messages)" = "$expected_restarted" ] || fail "the view after the restart: $(log_messages)"
xdotool search --onlyvisible --name '^Welcome to Voltaro$' >/dev/null 2>&1 && fail "welcome window after a hard end"
for _ in $(seq 50); do
    [ "$(file_messages)" = "$expected_restarted" ] && break
    sleep 0.1
done
[ "$(file_messages)" = "$expected_restarted" ] || fail "the file after the restart: $(file_messages)"
size=$(stat -c %s "$E2E_WORK/killed.log")
cmp -n "$size" "$E2E_WORK/killed.log" "$LOG_FILE" || fail "the restart changed the killed run's bytes"

# A clean quit after all that still saves the whole log.
kill -TERM "$VOLTARO_PID"
status=0
wait "$VOLTARO_PID" || status=$?
[ "$status" -eq 0 ] || fail "Voltaro ended with status $status after SIGTERM"
[ "$(file_messages)" = "$(printf '%s\n' "$expected_restarted" "--- Voltaro terminated")" ] ||
    fail "the file after the quit: $(file_messages)"
echo "PASS: the log survived a hard end"
