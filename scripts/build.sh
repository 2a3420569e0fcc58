#!/usr/bin/env bash
# build.sh <build-dir> [extra cmake options...]: configures (once) and builds, with KRONEL_JOBS
# jobs at once (the machine's cores by default). Further targets, if any, follow "--target".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
options=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then shift; targets=("$@"); break; fi
    options+=("$1"); shift
done
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$dir" "${generator[@]}" "${options[@]}"
else
    cmake "$dir" "${options[@]}" >/dev/null
fi
target_options=()
if [ "${#targets[@]}" -gt 0 ]; then target_options=(--target "${targets[@]}"); fi
cmake --build "$dir" --parallel "${KRONEL_JOBS:-$(nproc)}" "${target_options[@]}"
