#!/usr/bin/env bash
# The picture by keyboard alone, in the real window: Tab to the picture,
# 3 onto the third mass, Space to take hold, the arrows to drag it, Space to
# let go. It is recorded as a mouse would be, and replays to the bit, under
# the classic rules and under the natural ones.
# Usage: keyboard_e2e.sh PROGRAM TRACE   (under with_xvfb.sh)
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1 trace=$2
scene=$(basename "$program")
work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

for rules in classic natural; do
  "$program" --record "$work/$rules.txt" --drag "$rules" &
  pid=$!
  wid=$(wait_for_window)
  sleep 0.5
  xdotool windowfocus --sync "$wid"
  # The picture has the focus first; in wobble, Tab leads on to Options and
  # back, in chain the picture is all there is.
  if [[ $scene == wobble ]]; then xdotool key Tab shift+Tab; fi
  xdotool key 3 space
  for key in Right shift+Right Up shift+Up; do
    xdotool key "$key"
    sleep 0.05
  done
  xdotool key space
  # Time for the last Space to reach the window and be taken before it is
  # told to close, on a machine busy with other builds too.
  sleep 1
  kill -TERM "$pid"
  ended
  grep -q '^press ' "$work/$rules.txt" || fail "$rules: no press recorded: $(cat "$work/$rules.txt")"
  grep -q '^release$' "$work/$rules.txt" || fail "$rules: no release recorded"
  (( $(grep -c '^move ' "$work/$rules.txt") == 5 )) || fail "$rules: not five moves: $(cat "$work/$rules.txt")"
  if [[ $rules == natural ]]; then
    grep -q '^drag natural$' "$work/$rules.txt" || fail "the natural rules are not recorded"
  fi
  replays_to_the_bit "$trace" "$scene" "$work/$rules.txt"
done
echo "$scene by keyboard: ok"
