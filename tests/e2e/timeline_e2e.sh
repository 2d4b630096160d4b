#!/usr/bin/env bash
# Time in the user's hand, in the real window: record, drag, pause, step
# back and on with the keys, go to the first and last tick, seek with the
# timeline slider, take over with the mouse and then with the keyboard,
# and close. The recording holds the timeline that stands and replays to
# the bit, closed at its first tick too; opened with --at it stands paused at that tick, and played on
# from there it holds every expect line.
# Usage: timeline_e2e.sh PROGRAM TRACE CLOSE_WINDOW   (under with_xvfb.sh)
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1 trace=$2 close_window=$3
scene=$(basename "$program")
work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

# The screen point of the client area's (X, Y).
at() { echo $((x0 + $1)) $((y0 + $2)); }

record "$work/timeline.txt"
read -r x0 y0 < <(window_origin "$wid")
sleep 0.8
xdotool mousemove $(at 338 388) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $(at $((338 - step * 8)) $((388 - step * 10)))
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
xdotool windowfocus --sync "$wid"
# The picture has the keyboard (the press gave it the focus).
xdotool key p
sleep 0.2
xdotool key comma comma comma comma comma period Home End comma comma
# The timeline slider, in the time bar under the client area: a click on
# its groove moves it, and the program with it.
bar=$([[ $scene == wobble ]] && echo 546 || echo 548)
xdotool mousemove $(at 470 "$bar") click 1
sleep 0.2
# A press at an earlier tick takes over there.
xdotool mousemove $(at 108 108) click 1
sleep 0.2
xdotool key p
sleep 0.5
xdotool key p comma comma comma
# So does the keyboard's pointer, put on a mass.
xdotool key 1 space Up period space p
sleep 0.5
close_program "$close_window"
replays_to_the_bit "$trace" "$scene" "$work/timeline.txt"
(( $(grep -c "^press " "$work/timeline.txt") >= 2 )) ||
  fail "not the three presses that stand: $(grep -c '^press ' "$work/timeline.txt")"

# Opened at a tick of its own: paused there, the picture still; played on,
# every expect line holds.
total=$(ticks_in "$work/timeline.txt")
middle=$((total / 2))
"$program" --replay "$work/timeline.txt" --at "$middle" 2>"$work/replay.err" &
pid=$!
wid=$(wait_for_window)
sleep 0.8
shoot_picture "$wid" "$work/a.png"
sleep 0.5
shoot_picture "$wid" "$work/b.png"
(( $(pixels_differing "$work/a.png" "$work/b.png") == 0 )) || fail "the replay opened --at does not stand still"
xdotool windowfocus --sync "$wid"
xdotool key p
for _ in $(seq 1 300); do
  grep -q 'held' "$work/replay.err" && break
  sleep 0.1
done
grep -q "timeline.txt: held: it matched the recording at all [0-9]* of its checks" "$work/replay.err" ||
  fail "the replay from tick $middle did not hold: $(cat "$work/replay.err")"
close_program "$close_window"

# Closed while it stands at its first tick, the recording still holds the
# whole timeline that stands, and replays to its last tick.
record "$work/home.txt"
sleep 1
xdotool windowfocus --sync "$wid"
xdotool key p Home
sleep 0.3
close_program "$close_window"
home=$(ticks_in "$work/home.txt")
(( home >= 30 )) || fail "closed at the first tick, the recording holds $home ticks"
replays_to_the_bit "$trace" "$scene" "$work/home.txt"
echo "$scene timeline: ok ($total ticks recorded; $home closed at the first tick)"
