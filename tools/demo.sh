#!/usr/bin/env bash
# Runs rwm in a fresh working directory against the simulated display (a
# synthetic core), so the program can be tried without instruments.
# Usage: tools/demo.sh BUILD_DIR   (make demo builds first, then calls this)
set -euo pipefail

build=${1:?usage: tools/demo.sh BUILD_DIR}
tools=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$tools")
program=$(cd "$build" && pwd)/rwm
if [ ! -x "$program" ]; then
  echo "demo: no program at $program (run make first)" >&2
  exit 1
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/rwm-demo.XXXXXX")
simout=$(mktemp "${TMPDIR:-/tmp}/rwm-demo-display.XXXXXX")
sim=

stop_display() {
  if [ -n "$sim" ]; then
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
  fi
  rm -f "$simout"
}
trap stop_display EXIT
trap 'exit 143' TERM
trap 'exit 129' HUP

rings=60
python3 "$tools/displaysim.py" --core "$rings" --type 1 >"$simout" 2>&1 </dev/null &
sim=$!

device=
for _ in $(seq 100); do
  device=$(head -n 1 "$simout")
  [ -n "$device" ] && break
  if ! kill -0 "$sim" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$device" ] || [ "${device#/}" = "$device" ]; then
  echo "demo: the display simulator did not start:" >&2
  cat "$simout" >&2
  exit 1
fi

printf ' display type: [1] metronics qc-1000\n port address:  %-30s\n' "$device" >"$workdir/rwmsetup"
if [ -f "$source_dir/doc/rwm.doc" ]; then
  cp "$source_dir/doc/rwm.doc" "$workdir/"
fi

echo "demo: working directory $workdir (display on $device)"
echo "The simulated display sends the next ring boundary each time the program reads;"
echo "after $rings rings it sends a lower position, which opens the interrupt menu."
printf 'Press Return to start.'
read -r _ || true

cd "$workdir"
status=0
"$program" || status=$?
echo "demo: the files written are in $workdir"
exit "$status"
