#!/bin/bash
# Whole-process start-up: PROGRAM launched COUNT times (after one unmeasured run that warms the
# file cache), each ending itself right after its first activation (FBS_QUIT_AFTER_STARTUP=1).
# One line per run: LABEL, microseconds from launch to exit, peak resident set in KiB, and
# the CPU time (user and system) in microseconds.
#
#   bench/startup.sh PROGRAM LABEL COUNT SOUNDFONT
set -u

program=$1
label=$2
count=$3
soundfont=$4
report=$(mktemp)
trap 'rm -f "$report"' EXIT

for run in $(seq 0 "$count"); do
    start=$(date +%s%N)
    if ! FBS_QUIT_AFTER_STARTUP=1 /usr/bin/time -v -o "$report" \
        "$program" --soundfont "$soundfont" >/dev/null 2>&1; then
        echo "startup: $label run $run failed" >&2
        continue
    fi
    end=$(date +%s%N)
    [ "$run" -eq 0 ] && continue
    awk -v label="$label" -v wall=$(((end - start) / 1000)) -F': ' '
        /User time/ || /System time/ { cpu += $2 }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%s %d %d %d\n", label, wall, rss, cpu * 1e6 }' "$report"
done
