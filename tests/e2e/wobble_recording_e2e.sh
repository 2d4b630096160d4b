#!/usr/bin/env bash
# wobble recorded as a user drives it (a drag and fling, a text typed in the
# panel and Set), ended once by a close and once by SIGTERM: each recording
# replays headless to the bit, a changed expect digit is caught, and at a
# scale factor of 1 it replays on the screen: its end is a notice and a line
# on stderr, "held" for the recording and "parted" for the changed copy.
# Usage: wobble_recording_e2e.sh WOBBLE TRACE CLOSE_WINDOW SCALE
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1 trace=$2 close_window=$3 scale=$4
export QT_SCALE_FACTOR=$scale
work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

# The screen point of the picture's (X, Y); at a scale of 2 a device pixel
# more, half a pixel of the picture's.
at() {
  local nudge=$(( scale > 1 ? 1 : 0 ))
  echo $((x0 + (8 + $1) * scale + nudge)) $((y0 + (8 + $2) * scale + nudge))
}

drive() {
  read -r x0 y0 < <(window_origin "$wid")
  sleep 0.5
  xdotool mousemove $(at 300 90) mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $(at $((300 + step * 7)) $((90 - step * 4)))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove $(at 670 504) click 1  # Options
  sleep 0.2
  xdotool mousemove $(at 642 441) click 1  # Text6
  xdotool key ctrl+a
  xdotool type '0.25 '
  xdotool mousemove $(at 620 472) click 1  # Set
  sleep 0.8
}

record "$work/closed.txt"
drive
close_program "$close_window"
replays_to_the_bit "$trace" wobble "$work/closed.txt"
grep -qx 'type 6 0.25 ' "$work/closed.txt" || fail "the typed text is not recorded as typed"
grep -q '^expect 3 ' "$work/closed.txt" || fail "no expect lines at the end"
# The pointer in the picture's own pixels, whatever the scale: (300, 90)
# give or take the device pixel added at a scale of 2.
grep -Eq '^press 30[01](\.5)? 9[01](\.5)?$' "$work/closed.txt" ||
  fail "the press is not recorded in the picture's pixels: $(grep -m 1 '^press' "$work/closed.txt")"

record "$work/terminated.txt"
drive
kill -TERM "$pid"
ended
replays_to_the_bit "$trace" wobble "$work/terminated.txt"
a_changed_digit_is_caught "$trace" wobble "$work/terminated.txt" "$work/changed.txt"

if (( scale == 1 )); then
  # On the screen: the recording plays to its end, then the notice says
  # that it held, or where the changed one parts from the world; so does
  # stderr, in one line.
  notice=600x20+54+16
  for name in terminated changed; do
    "$program" --replay "$work/$name.txt" 2>"$work/$name.err" &
    pid=$!
    wid=$(wait_for_window)
    sleep "$(awk -v t="$(ticks_in "$work/$name.txt")" 'BEGIN { print t / 64 + 0.6 }')"
    shoot_picture "$wid" "$work/$name.png"
    kill -TERM "$pid"
    ended
    (( $(ink_in "$work/$name.png" "$notice") > 50 )) || fail "no notice at the end of the $name replay"
  done
  expects=$(grep -c '^expect ' "$work/terminated.txt")
  grep -qx "wobble: $work/terminated.txt: held: it matched the recording at all $expects of its checks" \
    "$work/terminated.err" || fail "no held line on stderr: $(cat "$work/terminated.err")"
  grep -Eqx "wobble: $work/changed.txt:[0-9]+: the replay parted from its recording: mass [1-4] \(slot [0-3]\)" \
    "$work/changed.err" || fail "no parted line on stderr: $(cat "$work/changed.err")"
fi

if (( scale == 1 )); then
  # The drag's rules the user chose are kept for the next start, in the
  # configuration folder (with_xvfb.sh's own): Ctrl+D, then --drag.
  settings=$XDG_CONFIG_HOME/Elastica/elastica.conf
  [[ ! -e "$settings" ]] || fail "a choice was kept before any was made"
  record "$work/choosing.txt"
  xdotool windowfocus --sync "$wid" key ctrl+d
  sleep 0.3
  close_program "$close_window"
  grep -qx 'drag=natural' "$settings" || fail "Ctrl+D's choice was not kept: $(cat "$settings")"
  grep -qx 'drag natural' "$work/choosing.txt" || fail "Ctrl+D was not recorded"
  record "$work/kept.txt"
  sleep 0.3
  close_program "$close_window"
  [[ "$(grep -m 1 -E '^(drag|tick)' "$work/kept.txt")" == "drag natural" ]] ||
    fail "the kept rules are not the recording's from its start: $(head -n 3 "$work/kept.txt")"
  replays_to_the_bit "$trace" wobble "$work/kept.txt"
  "$program" --drag classic --record "$work/classic.txt" &
  pid=$!
  wid=$(wait_for_window)
  close_program "$close_window"
  grep -qx 'drag=classic' "$settings" || fail "--drag's choice was not kept: $(cat "$settings")"
  record "$work/classic-kept.txt"
  close_program "$close_window"
  ! grep -q '^drag ' "$work/classic-kept.txt" || fail "classic kept, but the recording says otherwise"

  # A program that only read the choice leaves a newer one standing: one
  # started before another's Ctrl+D, and ended after it.
  "$program" &
  reader=$!
  reader_wid=$(wait_for_window)
  "$program" --record "$work/chooser.txt" &
  pid=$!
  wid=
  for _ in $(seq 1 100); do
    wid=$(xdotool search --name '^Elastica 1$' 2>/dev/null | grep -vx "$reader_wid" | head -n 1 || true)
    [[ -z "$wid" ]] || break
    sleep 0.1
  done
  [[ -n "$wid" ]] || fail "no second window appeared"
  xdotool windowfocus --sync "$wid" key ctrl+d
  sleep 0.3
  close_program "$close_window"
  grep -qx 'drag=natural' "$settings" || fail "Ctrl+D's choice was not kept: $(cat "$settings")"
  pid=$reader
  kill -TERM "$pid"
  ended
  grep -qx 'drag=natural' "$settings" || fail "a program that only read the choice wrote it back"

  # A link in the file's place is left alone, and the choice holds for the run.
  echo '[General]' >"$work/linked"
  rm -f "$settings"
  ln -s "$work/linked" "$settings"
  "$program" --drag natural --record "$work/linked.txt" 2>"$work/linked.err" &
  pid=$!
  wid=$(wait_for_window)
  close_program "$close_window"
  [[ "$(cat "$work/linked")" == '[General]' ]] || fail "the choice was written through a link"
  [[ -L "$settings" ]] || fail "the link was replaced"
  grep -qx "wobble: the drag's rules hold for this run only: $settings is not a regular file" \
    "$work/linked.err" || fail "no word of the link: $(cat "$work/linked.err")"
  rm -f "$settings"

  # Texts for the panel from the command line: typed and Set before the
  # first tick, recorded so, and replayed to the bit.
  "$program" --damping=0.05 --gravity 0.2 --record "$work/presets.txt" &
  pid=$!
  wid=$(wait_for_window)
  sleep 0.3
  close_program "$close_window"
  [[ "$(grep -m 3 -E '^(type|set|tick)' "$work/presets.txt" | paste -sd ' ')" == "type 4 0.05 type 6 0.2 set" ]] ||
    fail "the presets are not the recording's start: $(head -n 5 "$work/presets.txt")"
  replays_to_the_bit "$trace" wobble "$work/presets.txt"

  # Started paused, the program takes no tick until P on the picture.
  "$program" --paused --record "$work/paused.txt" &
  pid=$!
  wid=$(wait_for_window)
  sleep 0.5
  [[ ! -s "$work/paused.txt" ]] || ! grep -q '^tick' "$work/paused.txt" ||
    fail "a paused program ticked: $(grep '^tick' "$work/paused.txt")"
  read -r x0 y0 < <(window_origin "$wid")
  xdotool mousemove $(at 600 300) click 1  # the picture's focus (a press, recorded)
  xdotool key p
  sleep 0.5
  close_program "$close_window"
  grep -q '^tick' "$work/paused.txt" || fail "P did not play: $(cat "$work/paused.txt")"
  replays_to_the_bit "$trace" wobble "$work/paused.txt"
fi
echo "wobble recording at scale $scale: ok ($(ticks_in "$work/closed.txt") and" \
     "$(ticks_in "$work/terminated.txt") ticks)"
