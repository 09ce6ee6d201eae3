#!/usr/bin/env bash
# Wakeups and CPU time of an idle plim over a fixed window, from the kernel's
# per-thread context-switch counters and the process's CPU time.
#
#   bench/idle.sh [build-dir] [seconds]
#
# Runs two cases under xvfb-run: "plim" with no amplifier attached
# (disconnected) and "plim --simulate" (a simulated amplifier, connected and
# idle once its parameters are loaded). Each program gets a private settings
# directory and is given a few seconds to settle before the window starts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
window=${2:-10}
settle=${SETTLE:-8}
plim="$build/plim"
[[ -x "$plim" ]] || { echo "no $plim; build it first" >&2; exit 1; }

# Sum of voluntary + involuntary context switches over all threads.
switches() {
    local total=0 v n
    for status in /proc/"$1"/task/*/status; do
        v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
        n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
        total=$((total + ${v:-0} + ${n:-0}))
    done
    echo "$total"
}

# utime + stime of the whole process, in clock ticks.
cputicks() {
    awk '{print $14 + $15}' /proc/"$1"/stat
}

measure() {
    local label=$1
    shift
    local config
    config=$(mktemp -d)
    XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config xvfb-run -a "$plim" "$@" >/dev/null 2>&1 &
    local runner=$!
    sleep "$settle"
    local pid
    pid=$(pgrep -n -P "$runner" -x plim || pgrep -n -x plim -P "$(pgrep -n -P "$runner")" || true)
    if [[ -z "$pid" ]]; then
        echo "$label: plim did not start" >&2
        kill "$runner" 2>/dev/null || true
        return 1
    fi
    local threads s0 c0 s1 c1
    threads=$(ls /proc/"$pid"/task | wc -l)
    s0=$(switches "$pid"); c0=$(cputicks "$pid")
    sleep "$window"
    s1=$(switches "$pid"); c1=$(cputicks "$pid")
    local hz
    hz=$(getconf CLK_TCK)
    awk -v l="$label" -v t="$threads" -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v w="$window" -v hz="$hz" \
        'BEGIN { printf "%-14s threads %2d  wakeups %6.1f/s  CPU %5.2f%% (%d ms in %d s)\n",
                 l, t, s / w, 100 * c / hz / w, 1000 * c / hz, w }'
    kill "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    rm -rf "$config"
}

measure "disconnected"
measure "connected" --simulate
