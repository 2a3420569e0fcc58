#!/usr/bin/env bash
# fuzz-campaign.sh <harness> <runs> <jobs> [seconds]: a long run of one fuzz harness (records,
# console, client) from the clang build with KRONEL_FUZZ on (build-test, or KRONEL_FUZZ_BUILD),
# in <jobs> processes at once, until <runs> inputs in all or [seconds] have passed. The harness's
# seed files are copied to a work folder (KRONEL_FUZZ_WORK, by default
# build-test/fuzz-campaign/<harness>), whose corpus grows with what the run finds; a crash is
# kept in its crashes/ folder and the run goes on. Prints the runs, the time and the crashes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 3 ]; then
    echo "usage: $0 <harness> <runs> <jobs> [seconds]" >&2
    exit 2
fi
harness=$1 runs=$2 jobs=$3 seconds=${4:-0}
build=${KRONEL_FUZZ_BUILD:-$top/build-test}
program=$build/tests/fuzz/fuzz_$harness
work=${KRONEL_FUZZ_WORK:-$build/fuzz-campaign/$harness}
if [ ! -x "$program" ]; then
    echo "$program is missing: build with -DKRONEL_SANITIZE=ON -DKRONEL_FUZZ=ON" >&2
    exit 2
fi
mkdir -p "$work/corpus" "$work/crashes" "$work/logs"
cp -n "$top/tests/data/fuzz/$harness"/* "$work/corpus/"

# The harnesses write their files in a temporary folder and the programs sync every whole-file
# save to the disk: in memory that costs nothing.
scratch=$(mktemp -d /dev/shm/kronel-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# A small quarantine keeps the freed memory in the cache instead of new pages for every input,
# and shorter allocation stacks cost less to record; a crash still names its place. Each input
# ends with its leaks looked for.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=8:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

options=(-fork="$jobs" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -runs="$runs"
         -max_len=4096 -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$work/crashes/"
         -print_final_stats=1)
if [ "$seconds" -gt 0 ]; then options+=(-max_total_time="$seconds"); fi
log=$work/logs/$(date -u +%Y%m%dT%H%M%S).log
start=$(date +%s)
cd "$scratch"
status=0
"$program" "${options[@]}" "$work/corpus" >"$log" 2>&1 || status=$?
elapsed=$(($(date +%s) - start))
crashes=$(find "$work/crashes" -type f | wc -l)
last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
echo "$harness: ${last:-no runs} in ${elapsed} s; $crashes crash file(s) in $work/crashes"
echo "log: $log"
exit "$status"
