# shellcheck shell=bash disable=SC2154 # $root and $work are the sourcing script's
# What bench/idle-cost and bench/idle-instructions share: the world an idle program is
# measured in. A private Xvfb, a steady discharging battery written once by
# scripts/demo-battery, and for each program a fresh HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR
# and no session bus. Sourced by a script that has set $root (the repository) and $work (a
# temporary folder it removes at exit) and stops $xvfb_pid at exit.
#
#   idle_start_x_and_battery   starts Xvfb on a free display ($display, $xvfb_pid) and writes
#                              the battery tree ($tree)
#   idle_home NAME             prints a fresh home for NAME; Voltaro's ("voltaro", "before")
#                              starts with its window hidden and finds an earlier log, so no
#                              first-run window
#   idle_environment HOME      prints the whole environment a measured program gets
#   task_totals PID            prints "ON_CPU_NS CONTEXT_SWITCHES THREADS", summed over the
#                              process's live threads

idle_start_x_and_battery() {
    local d i
    display=""
    # A display is ours once the server's lock file holds our server's pid: two scripts
    # starting side by side (ctest -j) may both try the same number, and one server then
    # exits; its script tries the next number.
    for d in $(seq 140 199); do
        [[ -e /tmp/.X11-unix/X$d || -e /tmp/.X$d-lock ]] && continue
        Xvfb ":$d" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for ((i = 0; i < 100; i++)); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            if [[ -S /tmp/.X11-unix/X$d && $(tr -d '[:space:]' 2>/dev/null <"/tmp/.X$d-lock") == "$xvfb_pid" ]]; then
                display=$d
                break 2
            fi
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    [[ -n $display ]] || { cat "$work/xvfb.log" >&2; echo "$(basename "$0"): Xvfb did not start on a free display" >&2; exit 1; }

    tree="$work/power_supply"
    "$root/scripts/demo-battery" "$tree" --once >/dev/null
}

idle_home() {
    local home="$work/home-$1"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache"
    mkdir -m 0700 "$home/runtime"
    if [[ $1 == voltaro || $1 == before ]]; then
        mkdir -p "$home/.config/Vesk" "$home/Library/Logs"
        printf '[General]\nstatisticsWindow=false\n' >"$home/.config/Vesk/Voltaro.conf"
        : >"$home/Library/Logs/Voltaro.log"
    fi
    echo "$home"
}

idle_environment() {
    printf '%s\n' \
        "PATH=/usr/local/bin:/usr/bin:/bin" \
        "HOME=$1" \
        "XDG_CONFIG_HOME=$1/.config" \
        "XDG_DATA_HOME=$1/.local/share" \
        "XDG_CACHE_HOME=$1/.cache" \
        "XDG_RUNTIME_DIR=$1/runtime" \
        "DISPLAY=:$display" \
        "QT_QPA_PLATFORM=xcb" \
        "LANG=C.UTF-8" \
        "TZ=UTC" \
        "DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus" \
        "VOLTARO_POWER_SUPPLY_ROOT=$tree"
}

task_totals() {
    awk '
        FILENAME ~ /schedstat$/ { ns += $1; threads++; next }
        /^(voluntary|nonvoluntary)_ctxt_switches:/ { cs += $2 }
        END { printf "%d %d %d\n", ns, cs, threads }
    ' /proc/"$1"/task/*/schedstat /proc/"$1"/task/*/status 2>/dev/null
}
