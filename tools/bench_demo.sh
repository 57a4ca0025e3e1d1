#!/usr/bin/env bash
# How long a newcomer waits for the demo: clones the checked-in state into a
# temporary directory and times `make demo` there, with no compiler cache,
# until the demo asks to start. The goal is within 30 s on a quiet 2-core
# machine.
# Usage: tools/bench_demo.sh   (make bench-demo)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rwm-bench-demo.XXXXXX")
demo=
cleanup() {
  if [ -n "$demo" ]; then
    kill "$demo" 2>/dev/null || true
    wait "$demo" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

git clone -q "$source_dir" "$scratch/rwm"
mkfifo "$scratch/replies"
cd "$scratch/rwm"
# The clock read by Python's real path: a version manager's shim would add
# its second or so to the time measured.
python=$(python3 -c 'import sys; print(sys.executable)')
now() { "$python" -c 'import time; print(time.time())'; }
start=$(now)
env -u CMAKE_CXX_COMPILER_LAUNCHER CCACHE_DISABLE=1 TMPDIR="$scratch" \
  make demo <"$scratch/replies" >"$scratch/demo.log" 2>&1 &
demo=$!
exec 3>"$scratch/replies"
until grep -q "Press Return to start" "$scratch/demo.log"; do
  if ! kill -0 "$demo" 2>/dev/null; then
    echo "bench-demo: make demo ended before its first screen:" >&2
    cat "$scratch/demo.log" >&2
    exit 1
  fi
  sleep 0.2
done
end=$(now)
# Start, leave at the set-up menu, pass the last pause.
printf '\n\n\nq\n\n' >&3
exec 3>&-
wait "$demo" || true
demo=
awk -v s="$start" -v e="$end" -v load="$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || uptime)" \
  'BEGIN { printf "demo first screen after %.1f s from a fresh clone, no compiler cache (load %s)\n", e - s, load }'
