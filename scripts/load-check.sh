#!/usr/bin/env bash
# load-check.sh <command...>: runs the command beside a CPU hog, KRONEL_LOAD_PER_CORE busy loops
# per core (three unless set), and exits with the command's status. The loops are started and
# ended by their process ids, on every way out of this script; each also stops by itself once the
# script is gone, so that not even a SIGKILL leaves one running.
set -euo pipefail
hogs=()
stop_hogs() {
    if [ "${#hogs[@]}" -gt 0 ]; then
        kill "${hogs[@]}" 2>/dev/null || true
        wait "${hogs[@]}" 2>/dev/null || true
        echo "load check: stopped ${hogs[*]}" >&2
    fi
    hogs=()
}
trap stop_hogs EXIT
# A signal would end the script without its EXIT trap.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
per_core=${KRONEL_LOAD_PER_CORE:-3}
script=$$
for _ in $(seq $((per_core * $(nproc)))); do
    (while kill -0 "$script" 2>/dev/null; do for ((i = 0; i < 10000; i++)); do :; done; done) &
    hogs+=("$!")
done
echo "load check: ${#hogs[@]} busy loops beside the run: ${hogs[*]}" >&2
status=0
"$@" || status=$?
exit "$status"
