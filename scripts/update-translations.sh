#!/usr/bin/env bash
# Collects every translatable text of src/ into the Chinese catalogue
# resources/translations/lang_zh_cn.ts: new texts are added as unfinished
# entries, texts no longer in the code are dropped. Fill in the Chinese of every
# entry it reports as unfinished (Qt Linguist or a text editor) and commit.
#
# The English catalogue lang_en_us.ts is hand-written (it only rewords a few
# texts) and is never touched by this script.
set -euo pipefail
cd "$(dirname "$0")/.."

LUPDATE="$(command -v lupdate || true)"
[ -n "$LUPDATE" ] || LUPDATE=/usr/lib/qt6/bin/lupdate

"$LUPDATE" -no-obsolete -locations none -extensions cpp,h,ui \
    -source-language en -target-language zh_CN \
    src -ts resources/translations/lang_zh_cn.ts

unfinished=$(grep -c 'type="unfinished"' resources/translations/lang_zh_cn.ts || true)
if [ "$unfinished" -gt 0 ]; then
    echo "lang_zh_cn.ts: $unfinished entries still need a Chinese translation:"
    grep -B2 'type="unfinished"' resources/translations/lang_zh_cn.ts | grep '<source>' |
        sed 's/^ *<source>/  /; s#</source>##'
fi
