#!/usr/bin/env bash
# chain recorded as a user drives it (window moves and a fling), ended once
# by a close and once by SIGTERM: each recording starts where the window
# stood and replays headless to the bit, and a changed expect digit is
# caught.
# Usage: chain_recording_e2e.sh CHAIN TRACE CLOSE_WINDOW SCALE
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1 trace=$2 close_window=$3
work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

drive() {
  sleep 0.5
  read -r x y < <(window_origin "$wid")
  xdotool windowmove "$wid" $((x + 120)) "$y"
  sleep 0.4
  xdotool windowmove "$wid" $((x + 60)) $((y + 30))
  sleep 0.4
  read -r x y < <(window_origin "$wid")
  # The lowest mass hangs at about (300, 365) of the picture.
  xdotool mousemove $((x + 8 + 300)) $((y + 8 + 365)) mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove $((x + 8 + 300 + step * 12)) $((y + 8 + 365 - step * 6))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.5
}

record "$work/closed.txt"
drive
close_program "$close_window"
replays_to_the_bit "$trace" chain "$work/closed.txt"
grep -q '^start -\?[0-9]' "$work/closed.txt" || fail "the recording does not say where the chain started"
(( $(grep -c '^window ' "$work/closed.txt") >= 2 )) || fail "the window's moves are not recorded"

record "$work/terminated.txt"
drive
kill -TERM "$pid"
ended
replays_to_the_bit "$trace" chain "$work/terminated.txt"
a_changed_digit_is_caught "$trace" chain "$work/terminated.txt" "$work/changed.txt"
echo "chain recording: ok ($(ticks_in "$work/closed.txt") and $(ticks_in "$work/terminated.txt") ticks)"
