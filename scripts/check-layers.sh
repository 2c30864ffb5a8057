#!/usr/bin/env bash
# Checks the include rules between the layers of src/:
# - core folders (src/<subsystem>/ outside ui/ and app/) include Qt headers of
#   QtCore and QtSerialPort only, and never src/app/ or a ui/ folder;
# - no core folder but src/project/ includes src/project/;
# - a view (src/<subsystem>/ui/) never includes src/app/.
# Prints every offending line and exits 1 when there is one.
#
# usage: check-layers.sh [tree]   (the tree whose src/ is checked; by default
# the repository this script belongs to)
set -euo pipefail
if [[ $# -gt 0 ]]; then
    cd "$1"
else
    cd "$(dirname "$0")/.."
fi
[[ -d src ]] || { echo "layer check: no src/ folder in $(pwd)" >&2; exit 2; }
qt_headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
allowed_modules=(QtCore QtSerialPort)

status=0
report() {
    echo "layer check: $1: $2" >&2
    status=1
}

qt_header_allowed() {
    local header=$1 module
    for module in "${allowed_modules[@]}"; do
        [[ $header == "$module" || $header == "$module/"* ]] && return 0
        [[ -f $qt_headers/$module/$header ]] && return 0
    done
    return 1
}

while IFS= read -r file; do
    rel=${file#src/}
    folder=${rel%%/*}
    [[ $folder == app ]] && continue
    view=0
    [[ $rel == */ui/* ]] && view=1
    while IFS= read -r line; do
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[^>]*)\> ]]; then
            ((view)) || qt_header_allowed "${BASH_REMATCH[1]}" ||
                report "$file" "$line (core code uses QtCore only)"
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\"\>]*)[\"\>] ]]; then
            target=${BASH_REMATCH[1]}
            if ((view)); then
                [[ $target == app/* ]] && report "$file" "$line (a view never includes the application)"
            elif [[ $target == app/* || $target == */ui/* ]]; then
                report "$file" "$line (core code never includes a window)"
            elif [[ $target == project/* && $folder != project ]]; then
                report "$file" "$line (only src/project/ includes the project)"
            fi
        fi
    done <"$file"
done < <(find src \( -name '*.h' -o -name '*.cpp' \) | sort)

exit $status
