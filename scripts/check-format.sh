#!/usr/bin/env bash
# check-format.sh: fails when a C++ file tracked by git differs from what clang-format makes of
# it (.clang-format at the root), and names each such file; "clang-format -i <file>" fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=$(git ls-files -z -- '*.cpp' '*.h' \
    | xargs -0 -r -P "$(nproc)" -I{} \
        sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' sh {} \
    | sort)
if [ -n "$unformatted" ]; then
    echo "Not formatted as .clang-format says ($(echo "$unformatted" | wc -l) files):"
    echo "$unformatted"
    exit 1
fi
