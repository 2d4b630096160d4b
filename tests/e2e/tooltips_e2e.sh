#!/usr/bin/env bash
# The pointer rests on every control that has a tooltip, in the program's
# window and its energy view (and wobble's options panel, open), under a
# window manager with that window active: each tooltip comes and goes, and
# the program stays, its timeline whole: what it recorded through all of it
# replays to the bit to its last tick.
# Usage: tooltips_e2e.sh PROGRAM TRACE   (under with_xvfb.sh)
# Skipped (status 77) without openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
on_private_bus "$@"
program=$1 trace=$2
scene=$(basename "$program")
command -v openbox >/dev/null || { echo "SKIP: no openbox"; exit 77; }
work=$(mktemp -d)
pid= bus= manager=
trap 'kill $pid $bus $manager 2>/dev/null || true; rm -rf "$work"' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
openbox >/dev/null 2>&1 &
manager=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
env -u XDG_RUNTIME_DIR "$program" --energy --record "$work/hovered.txt" 2>"$work/stderr" &
pid=$!
wid=$(wait_for_window)
if [[ $scene == wobble ]]; then
  xdotool windowactivate --sync "$wid"
  xdotool key Tab Return
fi
PYTHONPATH=$here /usr/bin/python3 "$here/tooltips.py" "$scene" "$pid" "$wid" >"$work/hovered" ||
  fail "$(cat "$work/hovered")"
grep -q "Pause" "$work/hovered" || fail "the Pause button was not hovered: $(cat "$work/hovered")"
grep -q "Graph" "$work/hovered" || fail "the graph was not hovered: $(cat "$work/hovered")"
if [[ $scene == wobble ]]; then
  grep -q "text 'Weight'" "$work/hovered" || fail "the options' boxes were not hovered: $(cat "$work/hovered")"
fi
echo "hovered, the program still there: $(wc -l <"$work/hovered") controls"
kill -TERM "$pid"
ended
[[ ! -s "$work/stderr" ]] || fail "$scene said on stderr: $(head -c 300 "$work/stderr")"
(( $(ticks_in "$work/hovered.txt") > 60 )) || fail "the recording holds $(ticks_in "$work/hovered.txt") ticks"
replays_to_the_bit "$trace" "$scene" "$work/hovered.txt"
