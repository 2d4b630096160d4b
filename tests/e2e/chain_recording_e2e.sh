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
# A script with no start line, its expect lines from the trace tool, replays
# in the window as in the tool, from window position 0 0, wherever the
# window itself stands; a changed digit is reported, naming its line.
replays_in_the_window() {
  local script=$1 err=$2
  "$program" --replay "$script" 2>"$err" &
  pid=$!
  wid=$(wait_for_window)
  xdotool windowmove "$wid" 345 210
  sleep "$(awk -v t="$(ticks_in "$script")" 'BEGIN { print t / 64 + 0.8 }')"
  kill -TERM "$pid"
  ended
}
cp "$here/../../examples/chain-pull.txt" "$work/pull.txt"
"$trace" --hex chain "$work/pull.txt" | tail -n 4 |
  awk '{ print "expect", $2, $3, $4, $5, $6 }' >>"$work/pull.txt"
replays_to_the_bit "$trace" chain "$work/pull.txt"
replays_in_the_window "$work/pull.txt" "$work/pull.err"
! grep -q 'parted' "$work/pull.err" || fail "a script without start parts in the window: $(cat "$work/pull.err")"
last=$(wc -l <"$work/pull.txt")
awk -v n="$last" 'NR == n { d = substr($0, length($0)); sub(/.$/, d == "0" ? "1" : "0") } { print }' \
  "$work/pull.txt" >"$work/pull-changed.txt"
replays_in_the_window "$work/pull-changed.txt" "$work/pull-changed.err"
grep -q "pull-changed.txt:$last: the replay parted from its recording: mass 4 (slot 3)" "$work/pull-changed.err" ||
  fail "a replay that parts is not reported on stderr: $(cat "$work/pull-changed.err")"

echo "chain recording: ok ($(ticks_in "$work/closed.txt") and $(ticks_in "$work/terminated.txt") ticks)"
