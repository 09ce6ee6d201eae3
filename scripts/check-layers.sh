#!/usr/bin/env bash
# Checks the #include lines of src/ against the layer table of docs/layers.md:
# a file may include its own layer and the layers below it. Files of the
# widget-free layers (1 to 5) include no widget header. Every source folder has
# exactly one row, and every row names a folder. Prints one line per offending
# include (file, line, include) or folder and fails when there is any.
#
# Usage: scripts/check-layers.sh [source root] [QtWidgets header folder]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
widgets=${2:-"$( (qtpaths6 --query QT_INSTALL_HEADERS || /usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_HEADERS) 2>/dev/null)/QtWidgets"}
cd "$root"
[ -d "$widgets" ] || { echo "check-layers: no QtWidgets headers at $widgets" >&2; exit 2; }

# "layer path" pairs from the table rows "| 3 | src/device | ... |".
table=$(awk -F'|' '$2 ~ /^ *[0-9]+ *$/ { gsub(/ /, "", $2); gsub(/ /, "", $3); print $2, $3 }' docs/layers.md)
[ -n "$table" ] || { echo "check-layers: no layer table in docs/layers.md" >&2; exit 2; }

rows=$(printf '%s\n' "$table" | cut -d' ' -f2 | sort)
folders=$(find src -name '*.h' -o -name '*.cpp' | xargs -n1 dirname | sort -u)
unlisted=$(comm -13 <(printf '%s\n' "$rows" | sort -u) <(printf '%s\n' "$folders"))
notfolders=$(comm -23 <(printf '%s\n' "$rows" | sort -u) <(printf '%s\n' "$folders"))
twice=$(printf '%s\n' "$rows" | uniq -d)
folderfault=0
for f in $unlisted; do echo "$f: a source folder without its row in docs/layers.md"; folderfault=1; done
for f in $notfolders; do echo "$f: a row of docs/layers.md that is no source folder"; folderfault=1; done
for f in $twice; do echo "$f: more than one row in docs/layers.md"; folderfault=1; done

find src -name '*.h' -o -name '*.cpp' | sort | xargs grep -n '^[[:space:]]*#[[:space:]]*include' |
    awk -v table="$table" -v widgets="$widgets" '
    BEGIN {
        n = split(table, rows, "\n")
        for (i = 1; i <= n; ++i) { split(rows[i], f, " "); layer[f[2]] = f[1] }
        widgetFree = 5
    }
    # The layer of a path under src/: the layer of its folder.
    function layerOf(path,    folder) {
        folder = path; sub(/\/[^\/]*$/, "", folder)
        return (folder in layer) ? layer[folder] : ""
    }
    function widgetHeader(name) {
        sub(/^QtWidgets\//, "", name)
        return system("test -f \"" widgets "/" name "\"") == 0
    }
    {
        file = $0; sub(/:.*/, "", file)
        line = $0; sub(/^[^:]*:/, "", line); number = line; sub(/:.*/, "", number)
        include = line; sub(/^[^:]*:/, "", include)
        own = layerOf(file)
        if (own == "") next
        if (match(include, /"[^"]+"/)) {
            target = substr(include, RSTART + 1, RLENGTH - 2)
            there = layerOf("src/" target)
            if (there != "" && there + 0 > own + 0) {
                printf "%s:%s: includes \"%s\" (layer %s) from layer %s\n", file, number, target, there, own
                bad = 1
            }
        } else if (own + 0 <= widgetFree && match(include, /<[^>]+>/)) {
            target = substr(include, RSTART + 1, RLENGTH - 2)
            if (widgetHeader(target)) {
                printf "%s:%s: the widget-free layer %s includes the widget header <%s>\n", file, number, own, target
                bad = 1
            }
        }
    }
    END { exit bad }' && [ "$folderfault" = 0 ] && echo "check-layers: every folder has its row and every include follows docs/layers.md"
