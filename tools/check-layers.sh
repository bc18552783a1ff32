#!/usr/bin/env bash
# Checks that every #include of the program's own code keeps to the layers:
#
#   core < platform < render < ui, cli < app          tools/fingerings may include only core
#                                                     tools/help-pictures as much as ui
#
# A file may include its own layer and the layers below it; ui and cli are siblings that do
# not include each other; core includes no Qt header. Tests, benchmarks and fuzzers may reach
# further and are not checked. Prints file:line and the include of every one that points up,
# and fails then.
#
#   tools/check-layers.sh [FOLDER]     (FOLDER: the project folder; default: this script's)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The program's own sources: from git when this is a checkout, else from the folders.
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- core platform render ui cli app \
            tools/fingerings tools/help-pictures
    else
        find core platform render ui cli app tools/fingerings tools/help-pictures -type f
    fi | grep -E '\.(cpp|h)$'
}

sources | xargs -r awk '
function layerOf(path) {
    if (path ~ /^tools\/fingerings\//) return "tools/fingerings"
    if (path ~ /^tools\/help-pictures\//) return "tools/help-pictures"
    if (path ~ /^(core|platform|render|ui|cli|app)\//) { sub(/\/.*/, "", path); return path }
    return ""
}
BEGIN {
    # The layers a file of each layer may include.
    allowed["core"] = " core "
    allowed["platform"] = " core platform "
    allowed["render"] = " core platform render "
    allowed["ui"] = " core platform render ui "
    allowed["cli"] = " core platform render cli "
    allowed["app"] = " core platform render ui cli app "
    allowed["tools/fingerings"] = " core tools/fingerings "
    allowed["tools/help-pictures"] = " core platform render ui "
}
FNR == 1 { layer = layerOf(FILENAME) }
/^[ \t]*#[ \t]*include/ {
    line = $0
    header = line
    sub(/^[^"<]*["<]/, "", header)
    sub(/[">].*$/, "", header)
    if (line ~ /#[ \t]*include[ \t]*"/) {
        target = layerOf(header)
        if (target == "") {
            printf "%s:%d: %s -- \"%s\" is not rooted at a layer folder\n", FILENAME, FNR, line, header
            failures++
        } else if (index(allowed[layer], " " target " ") == 0) {
            printf "%s:%d: %s -- %s may not include %s\n", FILENAME, FNR, line, layer, target
            failures++
        }
    } else if ((layer == "core" || layer == "tools/fingerings") && header ~ /^Q[A-Za-z]/) {
        # Qt headers are Q and a letter (QString, QtCore/QString).
        printf "%s:%d: %s -- %s includes no Qt header\n", FILENAME, FNR, line, layer
        failures++
    }
}
END {
    if (failures > 0) {
        printf "check-layers: %d include(s) point up the layers (core < platform < render < ui, cli < app)\n", failures > "/dev/stderr"
        exit 1
    }
    print "check-layers: every include keeps to the layers"
}' || exit 1
