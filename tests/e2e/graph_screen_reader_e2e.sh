#!/usr/bin/env bash
# The graph with a real screen reader listening: wobble --graph t:m1.y,
# replaying a recording paused at tick 100, opens its view, whose graph
# says what it shows and where the program stands when it takes the focus;
# marks A and B a tick apart are read aloud with the time between them and
# m1.y's change. Skipped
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
# A replay paused at a tick: a program standing still, its graph the whole
# recording.
env -u XDG_RUNTIME_DIR "$program" --graph t:m1.y --replay "$here/../../examples/wobble-fling.txt" \
  --at 100 2>"$shots/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; stop_screen_reader; rm -rf "$work" "$shots"' EXIT
wait_for_window >/dev/null
view=
for _ in $(seq 1 50); do
  view=$(xdotool search --name '^Energy: wobble$' 2>/dev/null | head -n 1 || true)
  [[ -n "$view" ]] && break
  sleep 0.2
done
[[ -n "$view" ]] || fail "--graph opened no energy view"
xdotool windowactivate --sync "$view" 2>/dev/null || xdotool windowfocus --sync "$view"
# Tab to the graph: its name and its words, heard as it takes the focus.
# Each Tab waits for the screen reader to speak of it, however slow it is
# on a loaded machine, so that none passes the graph unheard.
start=$(speech_mark)
found=0
for _ in $(seq 1 12); do
  mark=$(speech_mark)
  xdotool key Tab
  for _ in $(seq 1 50); do
    (( $(speech_mark) > mark )) && break
    sleep 0.2
  done
  if spoken 'Graph\.' 2 "$mark"; then
    found=1
    break
  fi
done
(( found )) || fail "Tab never reached the graph; the screen reader said: $(said 30)"
spoken 'm1\.y against t: [0-9.]+ to [0-9.]+ over the whole recording; now [0-9.]+ at 1\.56 s\.' 10 "$start" ||
  fail "the graph's words were not heard; the screen reader said: $(said 30)"
# Marks A and B a tick apart, read aloud as they are set.
xdotool key a
spoken 'A at 1\.56 s \(tick 100\): m1\.y [0-9.]+\.' 10 || fail "mark A was not heard: $(said)"
xdotool key Right b
spoken 'A at 1\.56 s \(tick 100\), B at 1\.58 s \(tick 101\): 0\.02 s, 1 tick apart; m1\.y [0-9.-]+ at A, [0-9.-]+ at B, by [0-9.-]+ px, [0-9.-]+ px/s\.' 10 ||
  fail "the marks' readings were not heard; the screen reader said: $(said)"
# What the toolkit says on stderr of its own: a screen reader slow to look
# at a key, and (Qt 6.8) a text event its bridge finds no text in.
sed -i -e '/^QSpiApplication::keyEventError/d' \
  -e '/^qt\.accessibility\.atspi: Received text event for invalid interface\.$/d' "$shots/stderr"
stop_program
echo "graph screen reader: ok ($(grep -c 'SPEECH OUTPUT' "$screen_reader_log") utterances)"
