#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each in turn for a bounded time, then prints what each did.
#
#   tools/fuzz.sh [-t SECONDS] [-r RUNS] [TARGET...]
#
# Each target runs for SECONDS (default 60), or until it has run RUNS inputs when that comes
# first (default: no limit); a million runs each is the goal before a release.
#
# Targets: chart_file chord_library chord_symbol chordpro tuning settings documents command_line
# recording.
# Each starts from its committed seeds in fuzz/corpus/TARGET and keeps what it learns in
# build-fuzz/corpus/TARGET, so a later run goes on from there. An input that crashes, leaks,
# hangs or trips a sanitizer is kept in build-fuzz/findings/TARGET/; replay it with
# build-fuzz/fuzz/fuzz_TARGET FILE and make it a regression test beside the reader's other
# tests. Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=-1
while [ $# -gt 0 ]; do
    case $1 in
    -t) seconds=$2; shift 2 ;;
    -r) runs=$2; shift 2 ;;
    *) break ;;
    esac
done
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(chart_file chord_library chord_symbol chordpro tuning settings
    documents command_line recording)

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFBS_BUILD_FUZZERS=ON -DFBS_SANITIZE=ON -DFBS_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/run"
report=()
found=0
for target in "${targets[@]}"; do
    seeds=$PWD/fuzz/corpus/$target
    corpus=$PWD/$build/corpus/$target
    findings=$PWD/$build/findings/$target
    log=$PWD/$build/findings/$target.log
    mkdir -p "$corpus" "$findings"
    echo "== $target: $seconds s" >&2
    # One job at a time: the machine is shared.
    status=0
    (cd "$build/run" && "../fuzz/fuzz_$target" -max_total_time="$seconds" -runs="$runs" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds") \
        >"$log" 2>&1 || status=$?
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    kept=$(find "$findings" -type f | wc -l)
    if [ "$status" -ne 0 ] || [ "$kept" -gt 0 ]; then
        found=1
        verdict="FOUND (exit $status, see $log)"
    else
        verdict=clean
    fi
    report+=("$(printf '%-14s %14s %9s %9s %8s  %s' "$target" "${executed:-?}" "${rate:-?}" \
        "$(find "$corpus" -type f | wc -l)" "$kept" "$verdict")")
done

printf '%-14s %14s %9s %9s %8s  %s\n' target executions exec/s corpus findings result
printf '%s\n' "${report[@]}"
exit $found
