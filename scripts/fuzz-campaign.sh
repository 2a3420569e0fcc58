#!/usr/bin/env bash
# fuzz-campaign.sh <harness> <runs> <jobs> [seconds]: a long run of one fuzz harness (records,
# console, client) from the clang build with KRONEL_FUZZ on (build-test, or KRONEL_FUZZ_BUILD),
# in <jobs> processes at once, until <runs> inputs in all or [seconds] have passed. A campaign
# goes on where the last one stopped: its work folder (KRONEL_FUZZ_WORK, by default
# ~/.cache/kronel-fuzz/<harness>) outlives the build and holds the corpus, which starts from the
# harness's seed files and grows with what the runs find, the crashes (crashes/), the logs, and
# `totals`: one line per campaign with its runs, seconds and crashes. Prints this campaign's
# figures and the sums over all of them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 3 ]; then
    echo "usage: $0 <harness> <runs> <jobs> [seconds]" >&2
    exit 2
fi
harness=$1 runs=$2 jobs=$3 seconds=${4:-0}
build=${KRONEL_FUZZ_BUILD:-$top/build-test}
program=$build/tests/fuzz/fuzz_$harness
work=${KRONEL_FUZZ_WORK:-${XDG_CACHE_HOME:-$HOME/.cache}/kronel-fuzz/$harness}
if [ ! -x "$program" ]; then
    echo "$program is missing: build with -DKRONEL_SANITIZE=ON -DKRONEL_FUZZ=ON" >&2
    exit 2
fi
mkdir -p "$work/corpus" "$work/crashes" "$work/logs"
cp -n "$top/tests/data/fuzz/$harness"/* "$work/corpus/"
totals=$work/totals
if [ ! -f "$totals" ]; then
    printf '# started (UTC)\truns\tseconds\tcrashes\n' >"$totals"
fi

# The harnesses write their files in a temporary folder and the programs sync every whole-file
# save to the disk: in memory that costs nothing.
scratch=$(mktemp -d /dev/shm/kronel-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# A small quarantine keeps the freed memory in the cache instead of new pages for every input,
# and so does keeping the freed pages instead of handing them back to the system every few
# seconds, which costs every core a flush. No allocation stacks are recorded: they only make a
# report longer, and a crash still names its place (its input replayed gives the stacks).
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=0:allocator_release_to_os_interval_ms=-1:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The inputs that crashed, leaked, ran out of time or of memory, each kept once.
artifacts() { find "$work/crashes" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l; }
artifacts_before=$(artifacts)
started=$(date -u +%Y-%m-%dT%H:%M:%SZ)
stamp=$(date -u +%Y%m%dT%H%M%S)
start=$(date +%s)
if [ "$seconds" -gt 0 ]; then end=$((start + seconds)); else end=0; fi

# The runs a finished process made, from its closing figures.
runs_of() { grep -hoE '^stat::number_of_executed_units: [0-9]+' "$1" | awk '{ print $2 }'; }

# One process after another, each fuzzing until the time or its share of the runs is spent: a
# process lives long, so that what the fuzzer learns of the corpus builds up, and reads what the
# others add to the corpus as they go. A crash ends a process (its input is kept in crashes/)
# and the next one starts; one that fails before it has read the corpus would only fail again.
worker() {
    local id=$1 left=$2 n=0 log status done_runs child stopping=0
    trap 'stopping=1; kill -TERM "$child" 2>/dev/null || true' TERM
    while [ "$left" -gt 0 ] && [ "$stopping" -eq 0 ]; do
        local options=(-runs="$left" -max_len=4096 -timeout=30 -rss_limit_mb=2048
                       -artifact_prefix="$work/crashes/" -print_final_stats=1)
        if [ "$end" -gt 0 ]; then
            local remaining=$((end - $(date +%s)))
            if [ "$remaining" -le 0 ]; then break; fi
            options+=(-max_total_time="$remaining")
        fi
        n=$((n + 1))
        log=$work/logs/$stamp-$id-$n.log
        status=0
        "$program" "${options[@]}" "$work/corpus" >"$log" 2>&1 &
        child=$!
        wait "$child" || status=$?
        # Stopped from outside: the fuzzer still writes its closing figures.
        if [ "$stopping" -eq 1 ]; then wait "$child" || true; break; fi
        done_runs=$(runs_of "$log" || true)
        left=$((left - ${done_runs:-0}))
        if [ "$status" -ne 0 ] && ! grep -q 'INITED' "$log"; then
            echo "worker $id stopped: the fuzzer failed before it had read the corpus ($log)" >&2
            return 1
        fi
        if [ "$status" -eq 0 ]; then break; fi
    done
}

cd "$scratch"
pids=()
for id in $(seq 1 "$jobs"); do
    share=$((runs / jobs))
    if [ "$id" -le $((runs % jobs)) ]; then share=$((share + 1)); fi
    worker "$id" "$share" &
    pids+=($!)
done
# A campaign stopped from outside stops its processes and still counts what they ran.
trap 'kill -TERM "${pids[@]}" 2>/dev/null || true' INT TERM
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
# A stop from outside cuts the waits above short.
wait
trap - INT TERM

elapsed=$(($(date +%s) - start))
done_runs=0
for log in "$work/logs/$stamp"-*.log; do
    done_runs=$((done_runs + $(runs_of "$log" || echo 0)))
done
crashes=$(($(artifacts) - artifacts_before))
printf '%s\t%s\t%s\t%s\n' "$started" "$done_runs" "$elapsed" "$crashes" >>"$totals"
echo "$harness: $done_runs runs in $elapsed s in $jobs processes; $crashes new crash(es) in $work/crashes"
awk -F '\t' '!/^#/ { r += $2; s += $3; c += $4; n++ }
    END { printf "all %d campaigns: %d runs in %d s; %d crash(es)\n", n, r, s, c }' "$totals"
echo "logs: $work/logs/$stamp-*.log; totals: $totals"
exit "$status"
