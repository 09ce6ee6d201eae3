#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb into docs/screenshots/: every page of
# the main window that shows content of its own against the simulated amplifier
# (English page-<name>.png, Chinese page-<name>-zh.png; at the smallest window
# size page-<name>-smallest.png and page-<name>-smallest-zh.png), the model selection
# without an amplifier, the message shown when the amplifier is present but may not be opened (English, Chinese),
# the scene slots with both scene pickers (scene-<name>.png, scene-<name>-zh.png),
# the speaker-type menu, the car plan, the tweeter guard's question, the
# notice of a muted change and the guard's question on an A/B switch
# (speaker-menu, car-plan, tweeter-question, quiet-notice, ab-question, each
# also -zh), and the File menu's undo entries and the A/B
# buttons (undo-<name>.png, undo-<name>-zh.png).
# The program's settings are kept in a temporary folder, never the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f build/build.ninja ] || cmake --preset default
cmake --build build --target plim_screenshots

out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shoot <language: 0 English, 1 Chinese> <mode> <folder>
shoot() {
    mkdir -p "$work/config-$1/tarsk" "$3"
    printf '[Start]\nLanguage=%s\n' "$1" >"$work/config-$1/tarsk/plim.conf"
    XDG_CONFIG_HOME="$work/config-$1" xvfb-run -a -s "-screen 0 1280x800x24" \
        build/plim_screenshots "$2" "$3"
}

rm -f "$out"/page-*.png
shoot 0 pages "$out"
shoot 1 pages "$work/zh-pages"
for page in "$work"/zh-pages/page-*.png; do
    [ -e "$page" ] || continue
    name=$(basename "$page" .png)
    mv "$page" "$out/$name-zh.png"
done
# The same pages with the window at its smallest allowed size.
shoot 0 smallest "$work/en-small"
shoot 1 smallest "$work/zh-small"
for language in en zh; do
    suffix=""
    [ "$language" = zh ] && suffix="-zh"
    for page in "$work/$language-small"/page-*.png; do
        [ -e "$page" ] || continue
        name=$(basename "$page" .png)
        mv "$page" "$out/$name-smallest$suffix.png"
    done
done
rm -f "$out"/scene-*.png
shoot 0 scenes "$out"
shoot 1 scenes "$work/zh-scenes"
for picture in "$work"/zh-scenes/scene-*.png; do
    name=$(basename "$picture" .png)
    mv "$picture" "$out/$name-zh.png"
done
rm -f "$out"/undo-*.png
shoot 0 undo "$out"
shoot 1 undo "$work/zh-undo"
for picture in "$work"/zh-undo/undo-*.png; do
    name=$(basename "$picture" .png)
    mv "$picture" "$out/$name-zh.png"
done
rm -f "$out"/speaker-menu*.png "$out"/car-plan*.png "$out"/tweeter-question*.png \
    "$out"/quiet-notice*.png "$out"/ab-question*.png
shoot 0 protect "$out"
shoot 1 protect "$work/zh-protect"
for picture in "$work"/zh-protect/*.png; do
    name=$(basename "$picture" .png)
    mv "$picture" "$out/$name-zh.png"
done
shoot 0 selection "$out"
shoot 0 access-denied "$work/en"
shoot 1 access-denied "$work/zh"
mv "$work/en/access-denied.png" "$out/access-denied-en.png"
mv "$work/zh/access-denied.png" "$out/access-denied-zh.png"
ls "$out"
