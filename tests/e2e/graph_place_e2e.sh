#!/usr/bin/env bash
# wobble --energy under a window manager: the energy view waits for the
# window manager to place the program's window, then opens beside it,
# inside the screen with its title bar on it, titled with its program.
# Usage: graph_place_e2e.sh WOBBLE   (under with_xvfb.sh 1920x1080)
# Skipped (status 77) without openbox.
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1
command -v openbox >/dev/null || { echo "SKIP: no openbox"; exit 77; }
shots=$(mktemp -d)
openbox >/dev/null 2>&1 &
manager=$!
pid=
trap 'kill $pid "$manager" 2>/dev/null || true; rm -rf "$shots"' EXIT
sleep 1
env -u XDG_RUNTIME_DIR "$program" --energy 2>"$shots/stderr" &
pid=$!
wid=$(wait_for_window)
view=
for _ in $(seq 1 100); do
  view=$(xdotool search --name '^Energy: wobble$' 2>/dev/null | head -n 1 || true)
  [[ -n "$view" ]] && break
  sleep 0.1
done
[[ -n "$view" ]] || fail "no window titled 'Energy: wobble'"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
left=$X top=$Y width=$WIDTH
eval "$(xdotool getwindowgeometry --shell "$view")"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
# The positions are the windows' own, inside their frames: a title bar of
# some pixels stands above each.
(( X >= left + width )) || fail "the view at $X,$Y is not beside the window at $left,$top (${width} wide)"
(( Y >= 16 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height )) ||
  fail "the view at $X,$Y, $WIDTH x $HEIGHT, is not inside the ${screen_width} x ${screen_height} screen"
echo "the energy view opens beside its window: at $X,$Y beside $left,$top"
