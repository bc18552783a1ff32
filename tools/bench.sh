#!/bin/bash
# Builds Fretboardsmith in Release with the benchmarks (in build-bench/), measures it and prints
# one table: each figure's median over the repetitions, their spread, and the budget it is held
# to (bench/README.md).
#
#   tools/bench.sh [REPETITIONS]      (default 5)
#
# In-process figures come from Google Benchmark (bench/*/), whole-process start-up and peak
# memory from /usr/bin/time -v; all of it runs against private PulseAudio and CUPS servers
# (tools/test-services.sh), offscreen, and start-up once more under Xvfb. The raw results stay
# in build-bench/bench-results/. Keep the repetitions modest on a shared machine: a build
# running beside the benchmark shows up in the spread, not only in the median.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd -P)
build=$root/build-bench
repetitions=${1:-5}
case $repetitions in
'' | *[!0-9]* | 0)
    echo "usage: $0 [REPETITIONS]" >&2
    exit 2
    ;;
esac

# Qt aborts without a display, and nothing here needs one except the Xvfb run.
export QT_QPA_PLATFORM=offscreen
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFBS_BUILD_BENCHMARKS=ON \
    -DFBS_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target fretboardsmith bare_window program_bench fingerings_bench \
    printing_bench sound_bench hearing_bench

results=$build/bench-results
rm -rf "$results"
mkdir -p "$results"
"$root/tools/test-services.sh" run "$build/bench-services" \
    "$root/bench/measure.sh" "$build/bin" "$results" "$repetitions"
python3 "$root/bench/table.py" "$results"
