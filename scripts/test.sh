#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Widget tests
# run on the offscreen platform; the suite runs under xvfb-run so that tests
# needing a real X server have one. A failed test runs once more so that a
# rare scheduling hiccup of a shared machine does not fail the whole run; the
# first failure stays in the log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
exec xvfb-run -a ctest --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2 "$@"
