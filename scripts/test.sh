#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Widget tests
# run on the offscreen platform; the suite runs under xvfb-run so that tests
# needing a real X server have one. A failed test runs once more so that a
# rare scheduling hiccup of a shared machine does not fail the whole run; the
# first failure stays in the log, and every test that passed only on that
# second run is named in a line of its own ("passed only on the retry"), so
# that a flaky test shows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
failed_log=Testing/Temporary/LastTestsFailed.log
run() { xvfb-run -a ctest --output-on-failure --timeout 300 "$@"; }

status=0
run -j "$(nproc)" "$@" || status=$?
[ "$status" -eq 0 ] && exit 0
[ -s "$failed_log" ] || exit "$status"
# Lines of the log read "<number>:<name>".
first=$(cut -d: -f2 "$failed_log" | sort)
echo "test.sh: running the failed tests once more:" $first
status=0
run --rerun-failed "$@" || status=$?
still=""
[ "$status" -ne 0 ] && [ -f "$failed_log" ] && still=$(cut -d: -f2 "$failed_log" | sort)
for name in $first; do
    grep -qx "$name" <<<"$still" || echo "test.sh: $name passed only on the retry"
done
exit "$status"
