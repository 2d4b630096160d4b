#!/usr/bin/env bash
# The real wobble on a native Wayland compositor (weston, headless, through
# Qt's wayland plugin): a picture of weston's output shows the walls and the
# square, and SIGTERM ends the program as a close does.
# Usage: wobble_wayland_e2e.sh WOBBLE_BINARY
set -euo pipefail
program=$1
fail() {
  echo "FAIL: $*" >&2
  [[ -f "${runtime:-}/weston.log" ]] && tail -n 20 "$runtime/weston.log" >&2
  exit 1
}

runtime=$(mktemp -d)
# A configuration of its own: no setting of the user's or another test's.
export XDG_CONFIG_HOME=$runtime/config
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=elastica-wayland-$$
weston --backend=headless-backend.so --use-pixman --debug --socket="$socket" --width=1000 \
  --height=700 >"$runtime/weston.log" 2>&1 &
weston=$!
pid=
# Whatever is left is killed outright: the test has said what it found.
trap 'kill -KILL $pid "$weston" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 1 100); do [[ -S "$runtime/$socket" ]] && break; sleep 0.1; done
[[ -S "$runtime/$socket" ]] || fail "weston did not start: $(tail -n 5 "$runtime/weston.log")"
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
# Qt's Wayland plugin leaves its connection's objects to the exit, some from
# a module already unloaded that no suppression can name: under the
# sanitizers this test looks at the picture, and the X11 tests at leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$program" &
pid=$!
# Long enough for the square to land in its corner.
sleep 4
# A loaded machine may keep the compositor from its next frame, which the
# shot waits for: each try is bounded, and a later one may have it.
shot=
for try in 1 2 3; do
  (cd "$runtime" && timeout 15 weston-screenshooter) >>"$runtime/shooter.log" 2>&1 || true
  shot=$(ls "$runtime"/wayland-screenshot-*.png 2>/dev/null | head -n 1 || true)
  [[ -n "$shot" ]] && break
  echo "no picture of the output at try $try" >&2
done
[[ -n "$shot" ]] || fail "weston-screenshooter gave no picture: $(tail -n 3 "$runtime/shooter.log")"

# The black pixels of the shot, one "x y" a line. The compositor's panel,
# background and window frame are grey; only the picture is drawn in black.
convert "$shot" -colorspace Gray -threshold 8% txt:- |
  awk -F'[,: ]+' '/#000000/ {print $1, $2}' >"$runtime/dark"
# The top wall: the first row with a run of 600 dark pixels or more; its
# left end is the picture's corner (0, 0).
read -r left top < <(awk '
  $2 != row { row = $2; run = 0 }
  { run = ($1 == last + 1) ? run + 1 : 1; last = $1; if (run == 1) start = $1 }
  run >= 600 { print start, row; exit }' "$runtime/dark") ||
  fail "no wall drawn: no row of the picture has a long dark line"
# The square, settled against the left wall on the floor (y 500): its circles
# and sides add to the two walls' pixels there.
square=$(awk -v l="$left" -v t="$top" \
  '$1 > l + 2 && $1 <= l + 112 && $2 >= t + 385 && $2 < t + 498 {n++} END {print n + 0}' \
  "$runtime/dark")
(( square > 300 )) || fail "no square in the box's corner ($square dark pixels)"

kill -TERM "$pid"
for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "wobble still runs 15 s after SIGTERM"
status=0
wait "$pid" || status=$?
pid=
(( status == 0 )) || fail "wobble ended with status $status after SIGTERM"
echo "wobble on Wayland: ok (top wall at $left,$top; square $square dark pixels)"
