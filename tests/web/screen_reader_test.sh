#!/usr/bin/env bash
# The page in Debian's chromium with a real screen reader listening: it says
# that the square is at rest in its corner, that a mass is held after 3 and
# Space on the picture (in the screen reader's focus mode, which keeps none
# of the keys), and the notice that the motion ran out of range. Skipped
# (status 77) where the screen reader is not installed.
# Usage: screen_reader_test.sh PAGE_DIR OUT_DIR   (under with_xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
command -v chromium >/dev/null || { echo "screen reader: skipped, no chromium"; exit 77; }
source "$root/tests/e2e/screen_reader.sh"
screen_reader_session "screen reader" "$@"
page=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
server= browser=
trap 'echo "FAIL: line $LINENO ended with an error: $BASH_COMMAND" >&2' ERR
trap 'kill $server $browser 2>/dev/null || true; stop_screen_reader' EXIT
start_screen_reader "$work"

node "$root/tools/serve_page.mjs" "$page" 0 >"$work/server.out" 2>&1 &
server=$!
for _ in $(seq 1 50); do [[ -s "$work/server.out" ]] && break; sleep 0.1; done
address=$(head -n 1 "$work/server.out")
[[ $address == http://* ]] || fail "the page's server did not start: $(cat "$work/server.out")"
flags=(--disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --force-renderer-accessibility
       --user-data-dir="$work/profile" --window-size=1200,1000)
# Chromium will not start as root without this, which turns its sandbox off.
[[ $(id -u) -ne 0 ]] || flags+=(--no-sandbox)
chromium "${flags[@]}" "$address" >"$work/chromium.out" 2>&1 &
browser=$!
# Each step may wait half a minute for the screen reader, which a machine
# loaded with other tests makes slow.
# What a key makes it say is looked for after the mark taken before it: on
# load it reads the page's first line, which the keys go to again.
mark=0
heard() { spoken "$1" "$2" "$mark" || fail "the screen reader never said /$1/; it said: $(said)"; }
heard 'Finished loading Elastica' 60
heard 'The square is at rest in its corner\.' 60
wid=$(xdotool search --name 'Elastica' | head -n 1)
xdotool windowfocus --sync "$wid"
# From the top of the page (the screen reader's own key in its browse mode)
# past the program choice to the picture, which this screen reader enters
# without a word; then its focus mode, which the picture's keys need here.
mark=$(speech_mark)
xdotool key ctrl+Home
# Orca 43 reads the top line without the heading's role.
heard 'Elastica( heading|\.)' 30
mark=$(speech_mark)
xdotool key Tab
heard 'wobble' 30
xdotool key Tab
# The focus on the picture, where its keys go, before they are pressed.
PYTHONPATH="$root/tests/e2e" /usr/bin/python3 "$root/tests/e2e/focused.py" Picture 30 ||
  fail "Tab did not take the focus to the picture; the screen reader said: $(said)"
mark=$(speech_mark)
xdotool key Insert+a
heard 'Focus mode' 30
mark=$(speech_mark)
xdotool key 3 space
heard 'Mass 3 is held at [0-9]+, [0-9]+\.' 30
# Past the time bar's six controls under the picture to Options, which
# takes the focus to Weight, whose 0 Set turns into a runaway.
mark=$(speech_mark)
xdotool key space Tab Tab Tab Tab Tab Tab Tab Return
heard 'Weight' 30
mark=$(speech_mark)
xdotool key ctrl+a
xdotool type 0
xdotool key Return
heard 'The motion ran out of range\.' 30
echo "screen reader on the page: ok ($(grep -c 'SPEECH OUTPUT' "$screen_reader_log") utterances)"
