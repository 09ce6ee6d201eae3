#!/usr/bin/env bash
# Configures and builds the project in ./build (Ninja, RelWithDebInfo).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake --preset default
cmake --build build -j "$(nproc)"
