#!/usr/bin/env bash
# Runs rwm in a fresh working directory against the simulated display (a
# synthetic core of 60 rings), so the program can be tried without instruments.
#   tools/demo.sh BUILD_DIR            the display sends a ring every 0.4 s
#                                      once measuring has begun
#   tools/demo.sh --by-hand BUILD_DIR  the display sends a ring each time Return
#                                      is pressed in its own terminal: a second
#                                      tmux pane when run inside tmux (a few
#                                      lines below rwm's), otherwise a second
#                                      terminal window
# make demo and make demo-by-hand build first, then call this. DEMO_RINGS and
# DEMO_PACE (seconds) change the core; the working directory is made in TMPDIR.
set -euo pipefail

by_hand=false
if [ "${1:-}" = --by-hand ]; then
  by_hand=true
  shift
fi
build=${1:?usage: tools/demo.sh [--by-hand] BUILD_DIR}
tools=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$tools")
# shellcheck source=demo_panes.sh
. "$tools/demo_panes.sh"
program=$(cd "$build" && pwd)/rwm
if [ ! -x "$program" ]; then
  echo "demo: no program at $program (run make first)" >&2
  exit 1
fi

# Python by its real path, asked once: where python3 is a version manager's
# shim, each start through it costs a second or so.
python=$(python3 -c 'import sys; print(sys.executable)')
rings=${DEMO_RINGS:-60}
pace=${DEMO_PACE:-0.4}
workdir=$(mktemp -d "${TMPDIR:-/tmp}/rwm-demo.XXXXXX")
simout=$(mktemp "${TMPDIR:-/tmp}/rwm-demo-display.XXXXXX")
sim=
pane=
link=

stop_display() {
  if [ -n "$sim" ]; then
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
  fi
  if [ -n "$pane" ]; then
    tmux kill-pane -t "$pane" 2>/dev/null || true
  fi
  rm -f "$simout"
}
trap stop_display EXIT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The paced display runs here in the background; its first line is its device.
start_paced_display() {
  "$python" "$tools/displaysim.py" --core "$rings" --pace "$pace" --type 1 >"$simout" 2>&1 </dev/null &
  sim=$!
  for _ in $(seq 100); do
    device=$(head -n 1 "$simout")
    [ -n "$device" ] && return 0
    kill -0 "$sim" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

# The display driven by hand needs a terminal of its own. It offers itself
# under a link of a fixed name, so whoever starts it, the demo knows the path;
# the link lives in /tmp because rwmsetup holds at most 30 characters (a
# macOS TMPDIR is longer).
start_hand_display() {
  link=$(mktemp -u /tmp/rwm-display.XXXXXX)
  local command="'$python' '$tools/displaysim.py' --core $rings --by-hand --type 1 --link $link"
  if [ -n "${TMUX:-}" ] && command -v tmux >/dev/null; then
    local here=() height display_lines rwm_lines
    [ -n "${TMUX_PANE:-}" ] && here=(-t "$TMUX_PANE")
    height=$(tmux display-message -p ${here[@]+"${here[@]}"} '#{pane_height}')
    read -r display_lines rwm_lines < <(pane_split "$height")
    pane=$(tmux split-window -v -d -l "$display_lines" ${here[@]+"${here[@]}"} -P -F '#{pane_id}' \
      "$command")
    echo "demo: the display runs in the new pane below; switch panes with Ctrl-b o"
    if [ "$rwm_lines" -lt "$rwm_lines_needed" ]; then
      echo "demo: rwm gets $rwm_lines lines here; its screens need $rwm_lines_needed (a taller window shows them)"
    fi
  else
    echo "demo: in a second terminal window, start the display:"
    echo
    echo "    $command"
    echo
    echo "Waiting for it (Ctrl-C gives up)..."
  fi
  for _ in $(seq 3000); do
    if [ -L "$link" ]; then
      device=$link
      return 0
    fi
    if [ -n "$pane" ] && ! tmux list-panes -a -F '#{pane_id}' | grep -qx "$pane"; then
      break
    fi
    sleep 0.1
  done
  return 1
}

device=
if $by_hand; then
  start_hand_display || { echo "demo: the display simulator did not start" >&2; exit 1; }
elif ! start_paced_display || [ "${device#/}" = "$device" ]; then
  echo "demo: the display simulator did not start:" >&2
  cat "$simout" >&2
  exit 1
fi

printf ' display type: [1] metronics qc-1000\n port address:  %-30s\n' "$device" >"$workdir/rwmsetup"
cp "$source_dir/doc/rwm.doc" "$workdir/"

echo "demo: working directory $workdir (display on $device)"
echo "Answer its questions: Return at each pause, n to leave the set-up menu, your"
echo "initials, a date (ddmmyy), an output name, t, a series ID, its first year, t;"
if $by_hand; then
  echo "then press Return in the display's terminal for each ring boundary."
else
  echo "then watch: the display sends a ring boundary every $pace s."
fi
echo "After $rings rings it sends a lower position, which opens the interrupt menu"
echo "(w saves, c measures on, h shows the help)."
printf 'Press Return to start.'
read -r _ || true

cd "$workdir"
status=0
"$program" || status=$?
echo "demo: the files written are in $workdir"
if $by_hand && [ -z "$pane" ]; then
  echo "demo: stop the display in its terminal with Ctrl-C"
fi
exit "$status"
