#!/usr/bin/env bash
# Without a runtime folder the instance lock lives in voltaro-<uid> in the temporary folder, a
# name any user can take first. Another user's folder there, open to all and holding a lock,
# must not keep Voltaro from starting: it says so on the console and runs. Once the name is
# free, Voltaro makes the folder itself, private, and a second launch defers to the first.
VOLTARO=${1:?usage: lock-folder-of-another-user.sh path/to/voltaro}
source "$(dirname "$0")/lib.sh"

start_xvfb
start_system_bus
set_discharging_battery
mkdir -p "$(dirname "$LOG_FILE")"
printf '2025-01-01 00:00:00: --- Voltaro terminated\r' >"$LOG_FILE" # no welcome window

unset XDG_RUNTIME_DIR
export TMPDIR=$E2E_WORK/tmp
mkdir -p "$TMPDIR"
chmod 1777 "$TMPDIR"
folder=$TMPDIR/voltaro-$(id -u)

stop_voltaro() {
    kill -TERM "$VOLTARO_PID"
    local status=0
    wait "$VOLTARO_PID" || status=$?
    [ "$status" -eq 0 ] || fail "Voltaro ended with status $status after SIGTERM"
}

# --- The other user's folder: mode 777, a lock held on voltaro.lock inside.
mkdir -m 777 "$folder"
chmod 777 "$folder"
: >"$folder/voltaro.lock"
chown -R 65534:65534 "$folder" 2>/dev/null || true # as root; otherwise mode 777 alone
exec 9<"$folder/voltaro.lock"
flock 9 # held by this script, for that user

start_voltaro
deadline=$((SECONDS + 15))
until grep -qF "No safe folder for the instance lock ($folder " "$E2E_WORK/voltaro.out"; do
    ((SECONDS < deadline)) || fail "no word of the unsafe folder: $(cat "$E2E_WORK/voltaro.out")"
    kill -0 "$VOLTARO_PID" 2>/dev/null || fail "Voltaro left: $(cat "$E2E_WORK/voltaro.out")"
    sleep 0.1
done
grep -F "No safe folder" "$E2E_WORK/voltaro.out"
wait_for_message "--- Voltaro started"
kill -0 "$VOLTARO_PID" 2>/dev/null || fail "Voltaro left"
[ "$(ls -A "$folder")" = voltaro.lock ] || fail "Voltaro used the other user's folder: $(ls -A "$folder")"
stop_voltaro

# --- The name free again: Voltaro makes the folder private and holds the lock in it.
exec 9<&-
rm -rf "$folder"
start_voltaro
wait_for_message "--- Voltaro started"
[ "$(stat -c '%a %u' "$folder")" = "700 $(id -u)" ] || fail "the folder is $(stat -c '%a %u' "$folder")"
[ -f "$folder/voltaro.lock" ] && [ -S "$folder/voltaro.socket" ] || fail "folder holds: $(ls -A "$folder")"
grep -qF "No safe folder" "$E2E_WORK/voltaro.out" && fail "a safe folder was refused"
timeout 10 "$VOLTARO" >"$E2E_WORK/second.out" 2>&1 || fail "a second launch did not defer to the first"
kill -0 "$VOLTARO_PID" 2>/dev/null || fail "the first run went away"
stop_voltaro
rm -rf "$TMPDIR"
echo "PASS: another user's lock folder does not keep Voltaro from starting"
