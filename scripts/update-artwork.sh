#!/usr/bin/env bash
# Redraws every image of the program into resources/, and the desktop icons into
# packaging/linux/icons/, with the artwork generator (tools/artwork). Commit the
# changed pictures together with the generator.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake --preset default
cmake --build build --target plim_artwork
build/plim_artwork resources packaging/linux/icons
