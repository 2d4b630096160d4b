#!/usr/bin/env bash
# The graph with a real screen reader listening: wobble --graph t:m1.y
# opens its view, whose graph says what it shows and where the program
# stands when it takes the focus; a tick back, marks A and B a tick apart
# are read aloud with the time between them and m1.y's change. Skipped
# (status 77) where the screen reader is not installed.
# Usage: graph_screen_reader_e2e.sh WOBBLE   (under with_xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_reader.sh"
screen_reader_session "graph screen reader" "$@"
source "$here/lib.sh"
program=$1
work=$(mktemp -d)
trap 'stop_screen_reader; rm -rf "$work"' EXIT
start_screen_reader "$work"
shots=$(mktemp -d)
env -u XDG_RUNTIME_DIR "$program" --graph t:m1.y 2>"$shots/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; stop_screen_reader; rm -rf "$work" "$shots"' EXIT
wid=$(wait_for_window)
view=
for _ in $(seq 1 50); do
  view=$(xdotool search --name '^Energy: wobble$' 2>/dev/null | head -n 1 || true)
  [[ -n "$view" ]] && break
  sleep 0.2
done
[[ -n "$view" ]] || fail "--graph opened no energy view"
xdotool windowactivate --sync "$view" 2>/dev/null || xdotool windowfocus --sync "$view"
# Tab to the graph: its name and its words, heard as it takes the focus.
found=0
for _ in $(seq 1 12); do
  mark=$(speech_mark)
  xdotool key Tab
  if spoken 'Graph' 2 "$mark"; then
    found=1
    break
  fi
done
(( found )) || fail "Tab never reached the graph; the screen reader said: $(said)"
spoken 'm1\.y against t: [0-9.]+ to [0-9.]+ over the last 10 s; now [0-9.]+ at [0-9.]+ s\.' 10 "$mark" ||
  fail "the graph's words were not heard; the screen reader said: $(said)"
# A tick back (paused there), then marks A and B a tick apart, read aloud
# as they are set.
xdotool key Left a
spoken 'A at [0-9.]+ s \(tick [0-9,]+\): m1\.y [0-9.]+\.' 10 || fail "mark A was not heard: $(said)"
xdotool key Right b
spoken 'A at [0-9.]+ s \(tick [0-9,]+\), B at [0-9.]+ s \(tick [0-9,]+\): 0\.02 s, 1 ticks apart; m1\.y by [0-9.-]+ px, [0-9.-]+ px/s\.' 10 ||
  fail "the marks' readings were not heard; the screen reader said: $(said)"
sed -i '/^QSpiApplication::keyEventError/d' "$shots/stderr"
stop_program
echo "graph screen reader: ok ($(grep -c 'SPEECH OUTPUT' "$screen_reader_log") utterances)"
