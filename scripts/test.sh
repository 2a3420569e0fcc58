#!/usr/bin/env bash
# Installs the packages, the tests' own with those of the programs; checks that every C++ file is
# formatted and runs clang-tidy over the lines this branch changes; builds with warnings as errors
# under AddressSanitizer and UndefinedBehaviorSanitizer with clang, the fuzz harnesses in the same
# build, and again with g++ as the programs ship (Release, no sanitizers, where faults that depend
# on optimisation show up); gives each fuzz harness a short run; runs each benchmark once to prove
# it works; and runs every test in both builds. A format or clang-tidy finding fails the run at its
# end, after the tests have had their say. KRONEL_JOBS sets how many jobs run at once (the
# machine's cores by default). KRONEL_LOAD_CHECK=1 makes the same run beside a CPU hog
# (scripts/load-check.sh), to show that no test needs an idle machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if [ "${KRONEL_LOAD_CHECK:-0}" = 1 ]; then
    KRONEL_LOAD_CHECK=0 exec bash scripts/load-check.sh bash scripts/test.sh "$@"
fi
export KRONEL_JOBS=${KRONEL_JOBS:-$(nproc)}
# Each phase's wall time, listed at the end, so that a slow machine shows where its time went.
phase_times=$(mktemp)
release_log=$(mktemp)
trap 'rm -f "$phase_times" "$release_log"' EXIT
timed() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "$name: $((SECONDS - start)) s" >>"$phase_times"
    return "$status"
}
list_phases() {
    echo "Phase times:"
    sed 's/^/    /' "$phase_times"
}
if [ "${KRONEL_SKIP_DEPS:-0}" != 1 ]; then timed packages bash scripts/install-deps.sh --tests; fi
# Every part the tests need is installed here, so a test that misses one fails instead of
# skipping (tests/realpart.h).
export KRONEL_CI=1

failed=()
if ! timed "format check" bash scripts/check-format.sh; then failed+=(clang-format); fi

# One clang build serves the sanitizers and the fuzzer: its libraries carry the fuzzer's
# coverage, which the tests run over unchanged, so nothing is compiled a third time.
timed "sanitizer build" bash scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DKRONEL_SANITIZE=ON -DKRONEL_FUZZ=ON -DKRONEL_WERROR=ON
# The model libraries build on their own, without a window library (the configuration refuses
# any graphics link for them: cmake/KronelModels.cmake).
timed "model libraries" cmake --build build-test --parallel "$KRONEL_JOBS" --target kr_shared kr_caducor kr_timekeeping \
    kr_sales kr_reports kr_commands kr_sentrel
# With the benchmarks: the stations benchmark measures the programs as they ship. g++ here, so
# that its warnings count too. It builds while the first tests run, which spend much of their time
# waiting on the programs' timers, and yields the processor to them.
timed "Release build" nice -n 10 bash scripts/build.sh build-release-test -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER=g++ -DKRONEL_BENCH=ON -DKRONEL_WERROR=ON >"$release_log" 2>&1 &
release_build=$!

# After the build, which makes the generated sources that the changed files include.
if ! timed clang-tidy bash scripts/check-tidy.sh build-test; then failed+=(clang-tidy); fi

# The harnesses' short runs, side by side.
fuzz_run() {
    local harness=$1 corpus
    corpus=$(mktemp -d)
    cp tests/data/fuzz/"$(basename "$harness" | sed 's/^fuzz_//')"/* "$corpus"/
    local status=0
    "$harness" -max_total_time="${KRONEL_FUZZ_SECONDS:-30}" -max_len=4096 "$corpus" \
        >"$corpus.log" 2>&1 || status=$?
    echo "$(basename "$harness"): $(tail -n 1 "$corpus.log")"
    if [ "$status" -ne 0 ]; then tail -n 40 "$corpus.log"; fi
    rm -rf "$corpus" "$corpus.log"
    return "$status"
}
export -f fuzz_run
# They run beside the first tests, which spend much of their time waiting on the programs' timers.
fuzz_runs_all() {
    find build-test/tests/fuzz -maxdepth 1 -type f -executable -name 'fuzz_*' -print0 \
        | xargs -0 -r -n 1 -P "$KRONEL_JOBS" bash -c 'fuzz_run "$1"' sh
}
timed "fuzz runs" fuzz_runs_all &
fuzz_runs=$!

benchmarks() {
    local bench
    for bench in build-test/bench/bench_*; do
        [ -f "$bench" ] && [ -x "$bench" ] || continue
        # It runs the shipped programs: the Release build's tests run it (bench/CMakeLists.txt).
        if [ "$(basename "$bench")" = bench_stations ]; then continue; fi
        "$bench" --benchmark_min_time=0.01
    done
}
timed benchmarks benchmarks

# Two slots per job: a test takes two, a test that mostly waits on the programs' timers one
# (cmake/KronelTest.cmake).
slots=$((2 * KRONEL_JOBS))
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
debug_tests=0
timed "sanitizer tests" ctest --test-dir build-test --output-on-failure --parallel "$slots" \
    || debug_tests=$?
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
if ! wait "$fuzz_runs"; then failed+=(fuzz); fi
release_status=0
wait "$release_build" || release_status=$?
cat "$release_log"
if [ "$debug_tests" -ne 0 ]; then list_phases; exit "$debug_tests"; fi
if [ "$release_status" -ne 0 ]; then list_phases; exit "$release_status"; fi
# With the stations benchmark's short run (bench/CMakeLists.txt).
release_tests=0
timed "Release tests" ctest --test-dir build-release-test --output-on-failure --parallel "$slots" \
    || release_tests=$?
list_phases
if [ "$release_tests" -ne 0 ]; then exit "$release_tests"; fi

if [ "${#failed[@]}" -ne 0 ]; then
    echo "Failed: ${failed[*]}" >&2
    exit 1
fi
