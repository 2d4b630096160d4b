#!/usr/bin/env bash
# wobble with a real screen reader listening: it says that the square is at
# rest in its corner, that a mass is held after 3 and Space, and the notice
# that the motion ran out of range, whatever has the keyboard focus. Skipped
# (status 77) where the screen reader is not installed.
# Usage: screen_reader_e2e.sh WOBBLE   (under with_xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_reader.sh"
screen_reader_session "screen reader" "$@"
source "$here/lib.sh"
program=$1
work=$(mktemp -d)
trap 'stop_screen_reader; rm -rf "$work"' EXIT
start_screen_reader "$work"
start_program "$program"
trap 'kill "$pid" 2>/dev/null || true; stop_screen_reader; rm -rf "$work" "$shots"' EXIT
xdotool windowfocus --sync "$wid"
heard() { spoken "$1" "$2" || fail "the screen reader never said /$1/; it said: $(said)"; }
heard 'Picture' 20
# A small gravity, typed by keyboard; the picture keeps the focus after it.
xdotool key Tab Return
# The panel's opening, as the window says it or as the screen reader says
# the button's state: a busy screen reader may say only the one.
heard 'Options (open\.|expanded)' 10
xdotool key Tab Tab Tab Tab Tab Tab ctrl+a
xdotool type 0.02
xdotool key Return
heard 'The square is at rest in its corner\.' 60
for _ in 1 2 3 4 5 6 7; do xdotool key shift+Tab; done
xdotool key 3 space
heard 'Mass 3 is held at [0-9]+, [0-9]+\.' 10
xdotool key space Tab Tab ctrl+a
xdotool type 0
xdotool key Return
heard 'The motion ran out of range\.' 10
# Time: P on the picture pauses and a comma steps back, each heard with its
# tick; the timeline slider says its name, its value and where it stands.
xdotool key shift+Tab shift+Tab p
heard 'Paused at [0-9.,]+ s \(tick [0-9,]+\)\. P plays\.' 10
sleep 1.2
at=$(said 40 | sed -nE 's/.*Paused at [0-9.,]+ s \(tick ([0-9,]+)\)\..*/\1/p' | tail -n 1 | tr -d ,)
# A tick as the notice writes it, grouped by thousands.
grouped() { sed -E ':a;s/([0-9])([0-9]{3})($|,)/\1,\2\3/;ta' <<<"$1"; }
xdotool key comma
heard "Paused at [0-9.,]+ s \\(tick $(grouped $((at - 1)))\\)\\." 10
for _ in $(seq 1 13); do xdotool key Tab; done
heard "Timeline slider $((at - 1))" 10
heard "[0-9.,]+ s, tick [0-9,]+ of [0-9,]+" 10
mark=$(speech_mark)
xdotool key Left
spoken "Paused at [0-9.,]+ s \\(tick $(grouped $((at - 2)))\\)\\." 10 "$mark" ||
  fail "the slider's step was not heard; the screen reader said: $(said)"
# The toolkit says so on stderr when the screen reader is slow to look at a
# key, which a loaded machine makes it; nothing else is said.
sed -i '/^QSpiApplication::keyEventError/d' "$shots/stderr"
stop_program
echo "screen reader: ok ($(grep -c 'SPEECH OUTPUT' "$screen_reader_log") utterances)"
