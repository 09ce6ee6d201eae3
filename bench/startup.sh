#!/usr/bin/env bash
# Start-up time and memory of plim against a bare Qt window of the same size.
#
#   bench/startup.sh [build-dir] [starts]
#
# One Xvfb server serves every start. Each round starts, in turn, plim (no
# amplifier), the bare window (bench_barewindow), "plim --simulate" and the
# bare window again, so that load changes of the shared host hit both alike.
# A start is timed from the fork to the line "first window exposed" that the
# program prints on stderr (plim under the logging category plim.startup);
# its resident memory (VmRSS) is read SETTLE seconds later (default 1.5),
# then the program is ended. Prints each case's median time and memory and
# their ratios to the bare window. With TRACE=1 the start-up marks of the
# last plim start of each case are printed too.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
starts=${2:-7}
settle=${SETTLE:-1.5}
plim="$build/plim"
bare="$build/bench/bench_barewindow"
for program in "$plim" "$bare"; do
    [[ -x "$program" ]] || { echo "no $program; build it first" >&2; exit 1; }
done

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done

# once <label> <command...>: one start; appends "ms rss_kb" to $work/<label>.
once() {
    local label=$1
    shift
    local home="$work/home-$label-$RANDOM"
    mkdir -p "$home"
    rm -f "$work/fifo"
    mkfifo "$work/fifo"
    local t0 t1 line pid rss
    t0=$(date +%s%N)
    DISPLAY=$display XDG_CONFIG_HOME=$home XDG_RUNTIME_DIR=$home \
        QT_LOGGING_RULES="plim.startup.debug=true" "$@" >/dev/null 2>"$work/fifo" &
    pid=$!
    exec 3<"$work/fifo"
    while IFS= read -r -t 60 line <&3; do
        echo "$line" >>"$work/$label.trace"
        [[ $line == *"first window exposed"* ]] && break
    done
    t1=$(date +%s%N)
    sleep "$settle"
    rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)
    kill "$pid"
    cat <&3 >/dev/null || true
    exec 3<&-
    wait "$pid" 2>/dev/null || true
    echo "$(((t1 - t0) / 1000000)) $rss" >>"$work/$label"
    echo "--" >>"$work/$label.trace"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for round in $(seq "$starts"); do
    once plim "$plim"
    once bare "$bare" 1024 768
    once simulate "$plim" --simulate
    once bare-simulate "$bare" 1024 768
done

report() {
    local label=$1 baseline=$2
    local ms rss base_ms base_rss
    ms=$(cut -d' ' -f1 "$work/$label" | median)
    rss=$(cut -d' ' -f2 "$work/$label" | median)
    base_ms=$(cut -d' ' -f1 "$work/$baseline" | median)
    base_rss=$(cut -d' ' -f2 "$work/$baseline" | median)
    awk -v l="$label" -v ms="$ms" -v rss="$rss" -v bms="$base_ms" -v brss="$base_rss" 'BEGIN {
        printf "%-14s first window %6.0f ms (bare %4.0f ms, %.2fx)   memory %6.1f MB (bare %5.1f MB, %.2fx)\n",
            l, ms, bms, ms / bms, rss / 1024, brss / 1024, rss / brss }'
}

echo "medians of $starts alternating starts, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
report plim bare
report simulate bare-simulate
if [[ ${TRACE:-0} == 1 ]]; then
    for label in plim simulate; do
        echo "== start-up marks of the last '$label' start"
        awk 'BEGIN {RS = "--\n"} {last = $0} END {printf "%s", last}' "$work/$label.trace"
    done
fi
