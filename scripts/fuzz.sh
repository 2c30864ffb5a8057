#!/bin/bash
# Runs every fuzzing executable of a fuzzing build for FUZZ_SECONDS seconds
# (60 by default), each from a working copy of its seed corpus, with a memory
# cap so that an allocation driven by an unchecked count is a finding.
# FUZZ_JOBS targets run at the same time (1 by default); FUZZ_TARGETS, a
# space-separated list of target names, limits the run to those targets.
# Prints per target the executions, the coverage reached and any finding;
# reproducers are kept in <build>/findings/<target>/. Exits non-zero when a
# target found something.
set -u
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
only=${FUZZ_TARGETS:-}
root=$(cd "$(dirname "$0")/.." && pwd)
results="$build/findings/results"
mkdir -p "$results"
rm -f "$results"/*

run_target() {
    exe=$1
    name=${exe##*/fuzz_}
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$corpus" "$findings"
    cp -n "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null
    dict=""
    [ -f "$root/fuzz/dict/$name.dict" ] && dict="-dict=$root/fuzz/dict/$name.dict"
    log="$build/findings/$name.log"
    echo "== $name ($seconds s)"
    # shellcheck disable=SC2086
    KORVANE_PROGRAM_DIR="$build/bin" KORVANE_USER_DIR="$build/userdata/$name" \
        ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
        "$exe" "$corpus" $dict -max_total_time="$seconds" -rss_limit_mb=2048 \
        -malloc_limit_mb=512 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | sed 's/cov: //')
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | sed 's/ft: //')
    line="$name: ${runs:-0} executions, coverage ${cov:-0} edges, ${ft:-0} features"
    [ $status -ne 0 ] && line="$line, FINDING (see $log; reproducer in $findings/)"
    echo "$line"
    echo "$line" >"$results/$name"
}

running=0
for exe in "$build"/bin/fuzz_*; do
    [ -x "$exe" ] || continue
    name=${exe##*/fuzz_}
    if [ -n "$only" ]; then
        case " $only " in *" $name "*) ;; *) continue ;; esac
    fi
    run_target "$exe" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

echo
echo "Summary:"
cat "$results"/* 2>/dev/null
! grep -q FINDING "$results"/* 2>/dev/null
