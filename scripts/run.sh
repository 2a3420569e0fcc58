#!/usr/bin/env bash
# Installs the packages that building and running the programs need (none of the tests' tools),
# builds the programs with KRONEL_JOBS jobs at once (the machine's cores by default), lays out the
# ready program folder in ./programa and starts the console there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if [ "${KRONEL_SKIP_DEPS:-0}" != 1 ]; then bash scripts/install-deps.sh; fi
# Warnings stay warnings here: a newer compiler than CI's may warn where ours does not, and that
# must not stop the programs from building on the user's machine.
bash scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DKRONEL_WERROR=OFF \
    -DKRONEL_TESTS=OFF -DKRONEL_BENCH=OFF
cmake --install build-release --prefix "$top/programa" >/dev/null
cd "$top/programa"
exec ./Kronel
