#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Widget tests
# run on the offscreen platform; the suite runs under xvfb-run so that tests
# needing a real X server have one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
exec xvfb-run -a ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
