#!/bin/bash
# Runs every benchmark and the start-up timings into RESULTS; tools/bench.sh calls it inside
# the private test services and prints the table from what it leaves.
#
#   bench/measure.sh BIN RESULTS REPETITIONS
set -u

bin=$1
results=$2
repetitions=$3
here=$(cd "$(dirname "$0")" && pwd -P)
small_soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
large_soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2

# A benchmark that fails still leaves the others to run; its log says why.
google_benchmark() {
    local name=$1
    echo "measure: $name" >&2
    "$bin/$name" --benchmark_repetitions="$repetitions" --benchmark_min_time=0.2 \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json \
        >"$results/$name.log" 2>&1 ||
        echo "measure: $name failed, see $results/$name.log" >&2
}

google_benchmark program_bench
google_benchmark fingerings_bench
google_benchmark hearing_bench
google_benchmark printing_bench
FBS_BENCH_SOUNDFONT=$small_soundfont google_benchmark sound_bench

# Each start-up figure beside an empty Qt window's, launched the same way in the same run.
echo "measure: start-up" >&2
"$here/startup.sh" "$bin/bare_window" offscreen-bare "$repetitions" "$small_soundfont" \
    >>"$results/startup.txt"
"$here/startup.sh" "$bin/fretboardsmith" offscreen-small "$repetitions" "$small_soundfont" \
    >>"$results/startup.txt"
if [ -f "$large_soundfont" ]; then
    "$here/startup.sh" "$bin/fretboardsmith" offscreen-large "$repetitions" "$large_soundfont" \
        >>"$results/startup.txt"
fi
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb bash -c '
    "$1/startup.sh" "$2/bare_window" xvfb-bare "$3" "$4"
    "$1/startup.sh" "$2/fretboardsmith" xvfb-small "$3" "$4"' - \
    "$here" "$bin" "$repetitions" "$small_soundfont" >>"$results/startup.txt"

echo "measure: idle" >&2
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    "$here/idle.sh" "$bin/fretboardsmith" xvfb-small "$repetitions" "$small_soundfont" \
    >>"$results/idle.txt"
