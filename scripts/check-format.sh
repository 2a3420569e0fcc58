#!/usr/bin/env bash
# check-format.sh: fails when a C++ file tracked by git differs from what clang-format makes of
# it (.clang-format at the root), and names each such file; "clang-format -i <file>" fixes one.
# The files go to clang-format in batches: one start per file costs more than the check itself.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KRONEL_JOBS:-$(nproc)}
# xargs fails whenever a file is unformatted: the names below are the verdict, not its status.
unformatted=$(set +o pipefail; git ls-files -z -- '*.cpp' '*.h' \
    | xargs -0 -r -n 64 -P "$jobs" clang-format --dry-run --Werror 2>&1 \
    | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    | sort -u)
if [ -n "$unformatted" ]; then
    echo "Not formatted as .clang-format says ($(echo "$unformatted" | wc -l) files):"
    echo "$unformatted"
    exit 1
fi
