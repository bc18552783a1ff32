#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each in turn, then prints what each did.
#
#   tools/fuzz.sh [-t SECONDS] [-r RUNS] [TARGET...]
#   tools/fuzz.sh --check [TARGET...]
#
# Each target first replays its committed seeds in fuzz/corpus/TARGET whole.
#
# Exploring (the first form) goes on from a random seed for SECONDS (default 60), or for RUNS
# inputs (-r alone: no time limit), or until the first of the two when both are given; a
# million runs each (-r 1000000) is the goal before a release. What it learns is kept in
# build-fuzz/corpus/TARGET, so a later run goes on from there.
#
# Checking (--check, what ./test runs) explores for FBS_FUZZ_RUNS inputs (default 50000) from
# a fixed seed, keeping nothing from an earlier run, so that a commit gives the same verdict on
# every machine and every run.
#
# Targets: chart_file chord_library chord_symbol chordpro tuning settings documents command_line
# recording.
# An input that crashes, leaks, hangs or trips a sanitizer is kept in
# build-fuzz/findings/TARGET/; replay it with build-fuzz/fuzz/fuzz_TARGET FILE, and make it a
# seed in fuzz/corpus/TARGET and a regression test beside the reader's other tests. Exits 1
# when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=
runs=-1
check=0
while [ $# -gt 0 ]; do
    case $1 in
    -t) seconds=$2; shift 2 ;;
    -r) runs=$2; seconds=${seconds:-0}; shift 2 ;;
    --check) check=1; shift ;;
    *) break ;;
    esac
done
seconds=${seconds:-60}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(chart_file chord_library chord_symbol chordpro tuning settings
    documents command_line recording)
if [ "$check" = 1 ]; then
    # No time limit: how far a run gets must not depend on the machine's speed.
    seconds=0
    runs=${FBS_FUZZ_RUNS:-50000}
    explore=(-seed=1 -reload=0)
    # Qt seeds its hashes at random; the documents and command-line targets go through Qt.
    export QT_HASH_SEED=0
    # libFuzzer files the comparisons it learns from by their code addresses, so the same
    # seed explores alike only where the program is loaded at the same address every time.
    fixed=(setarch "$(uname -m)" -R)
    "${fixed[@]}" true 2>/dev/null || fixed=()
else
    explore=(-seed=0)
    fixed=()
fi

build=build-fuzz
# The checkout's folder is left out of the binaries, so that a checkout anywhere builds the same
# code at the same addresses.
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$PWD/=" -DFBS_BUILD_FUZZERS=ON -DFBS_SANITIZE=ON \
    -DFBS_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/run"
report=()
found=0
for target in "${targets[@]}"; do
    seeds=$PWD/fuzz/corpus/$target
    findings=$PWD/$build/findings/$target
    log=$PWD/$build/findings/$target.log
    if [ "$check" = 1 ]; then
        corpus=$PWD/$build/check/$target
        rm -rf "$corpus" "$findings"
        echo "== $target: $runs runs" >&2
    else
        corpus=$PWD/$build/corpus/$target
        echo "== $target: $seconds s (0: no limit), $runs runs (-1: no limit)" >&2
    fi
    mkdir -p "$corpus" "$findings"
    # One job at a time: the machine is shared. The seeds are replayed whole first; exploring
    # then keeps to inputs of at most 4 KB (a long seed is cut there), which reach every path of
    # the readers at several times the speed of the longest seeds.
    status=0
    started=$(date +%s%N)
    (cd "$build/run" && "../fuzz/fuzz_$target" -timeout=10 -artifact_prefix="$findings/" \
        "$seeds"/* && "${fixed[@]}" "../fuzz/fuzz_$target" "${explore[@]}" -max_total_time="$seconds" \
        -runs="$runs" -max_len=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$seeds") >"$log" 2>&1 || status=$?
    took=$(awk -v from="$started" -v to="$(date +%s%N)" 'BEGIN { print (to - from) / 1e9 }')
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(awk -v runs="${executed:-0}" -v took="$took" 'BEGIN { printf "%d", runs / took }')
    kept=$(find "$findings" -type f | wc -l)
    if [ "$status" -ne 0 ] || [ "$kept" -gt 0 ]; then
        found=1
        verdict="FOUND (exit $status, see $log)"
    else
        verdict=clean
    fi
    report+=("$(printf '%-14s %12s %8.1f %9s %9s %8s  %s' "$target" "${executed:-?}" "$took" \
        "${rate:-?}" "$(find "$corpus" -type f | wc -l)" "$kept" "$verdict")")
done

printf '%-14s %12s %8s %9s %9s %8s  %s\n' target executions seconds exec/s corpus findings result
printf '%s\n' "${report[@]}"
exit $found
