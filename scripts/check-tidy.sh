#!/usr/bin/env bash
# check-tidy.sh <build-dir>: runs clang-tidy (.clang-tidy at the root) over the lines of C++
# files that this branch changes, and fails when it finds anything there. The change is taken
# from where the branch leaves main (origin/main, else a local main), or, with neither, from the
# last commit; a checkout of main itself has nothing to check. Lines that were there before are
# not checked, so older code does not hold up a change that does not touch it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
command -v clang-tidy-diff >/dev/null || { echo "clang-tidy-diff is missing" >&2; exit 1; }
base=""
for ref in origin/main main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        base=$(git merge-base HEAD "$ref" || true)
        break
    fi
done
if [ -z "$base" ] && git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then base=HEAD~1; fi
if [ -z "$base" ]; then exit 0; fi
# The window files share a precompiled header that includes QtTest and QtNetwork, which their own
# include paths lack: clang-tidy reads that header as text, so it gets those paths too.
pch_includes=()
if command -v pkg-config >/dev/null; then
    for dir in $(pkg-config --cflags-only-I Qt6Test Qt6Network Qt6Widgets 2>/dev/null || true); do
        pch_includes+=("-extra-arg=-isystem${dir#-I}")
    done
fi
# The compile commands carry g++ options that clang does not know (-Wshadow=local).
report=$(git diff -U0 --no-color --no-ext-diff --src-prefix=a/ --dst-prefix=b/ --diff-filter=d \
        "$base" -- '*.cpp' '*.h' \
    | clang-tidy-diff -p1 -path "$build" -j "$(nproc)" -quiet \
        -extra-arg=-Wno-unknown-warning-option "${pch_includes[@]}" 2>&1 \
    | grep -v -e '^[0-9]* warnings\? generated\.$' -e '^$' || true)
if grep -qE '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' <<<"$report"; then
    echo "$report"
    echo "clang-tidy found the above in the changed lines." >&2
    exit 1
fi
