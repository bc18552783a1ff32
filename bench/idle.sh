#!/bin/bash
# What the program costs while it waits: PROGRAM is started COUNT times with SOUNDFONT, left
# alone for SETTLE seconds after start-up (default 25: the About window's greeting chord rings
# for about 15 s, and the audio stream rests 3 s later), then watched for 10 seconds. One line
# per run: LABEL, the CPU time of the whole process in those 10 s in milliseconds, and its
# context switches per second, every thread counted.
#
#   bench/idle.sh PROGRAM LABEL COUNT SOUNDFONT [SETTLE]
set -u

program=$1
label=$2
count=$3
soundfont=$4
settle=${5:-25}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# CPU ticks (user + system) of the process, and the context switches of its threads.
snapshot() {
    local pid=$1 switches=0 task count
    for task in /proc/"$pid"/task/*; do
        count=$(awk '/ctxt_switches/ { sum += $2 } END { print sum + 0 }' "$task/status")
        switches=$((switches + count))
    done
    echo "$(awk '{ print $14 + $15 }' /proc/"$pid"/stat) $switches"
}

ticks_per_second=$(getconf CLK_TCK)
for run in $(seq 1 "$count"); do
    HOME=$home "$program" --soundfont "$soundfont" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "idle: $label run $run ended early" >&2
        continue
    fi
    read -r ticks0 switches0 < <(snapshot "$pid")
    sleep 10
    read -r ticks1 switches1 < <(snapshot "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo "$label $(((ticks1 - ticks0) * 1000 / ticks_per_second)) $(((switches1 - switches0) / 10))"
done
