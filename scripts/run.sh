#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Arguments go to plim
# (for example: scripts/run.sh --simulate).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/plim "$@"
