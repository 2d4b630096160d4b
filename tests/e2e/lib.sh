# Helpers for driving a real program window under Xvfb with xdotool.
# Sourced by the end-to-end tests, which run under with_xvfb.sh.

# The X server that with_xvfb.sh started, whatever platform the caller's
# environment names.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# Runs the calling test again, with the same arguments, on a session bus of
# its own (where the accessibility bus is started), unless it runs on one
# already; the bus daemon's own chatter left out: on_private_bus "$@".
on_private_bus() {
  if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" || -z "${ELASTICA_PRIVATE_BUS:-}" ]]; then
    ELASTICA_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'dbus-daemon' >&2)
  fi
}

# Starts PROGRAM in the background, waits for its window, and sets pid, wid
# and shots (a scratch folder for screenshots, removed on exit).
# Started as from a shell outside a desktop session, with no runtime folder:
# it has nothing to say on stderr about that, or anything else, as it runs.
start_program() {
  shots=$(mktemp -d)
  env -u XDG_RUNTIME_DIR "$1" 2>"$shots/stderr" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; rm -rf "$shots"' EXIT
  wid=$(wait_for_window)
}

# Ends the program as the desktop does at log-out, with SIGTERM: it must
# close as its window would and exit with status 0 (under the sanitizers,
# with nothing leaked).
stop_program() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  (( status == 0 )) || fail "the program ended with status $status after SIGTERM"
  [[ ! -s "$shots/stderr" ]] || fail "the program said on stderr: $(head -c 300 "$shots/stderr")"
}

# Waits for the window captioned "Elastica 1" and prints its id.
wait_for_window() {
  local wid
  for _ in $(seq 1 100); do
    wid=$(xdotool search --name '^Elastica 1$' 2>/dev/null | head -n 1 || true)
    if [[ -n "$wid" ]]; then
      echo "$wid"
      return 0
    fi
    sleep 0.1
  done
  echo "no window captioned 'Elastica 1' appeared" >&2
  return 1
}

# Prints "X Y": the absolute upper-left of the window's client area.
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Saves the drawing surface (708 by 516 at (8, 8) in the client area) as PNG.
shoot_picture() {
  local wid=$1 out=$2 x y
  read -r x y < <(window_origin "$wid")
  import -window root -crop "708x516+$((x + 8))+$((y + 8))" +repage "$out"
}

# Counts the dark (drawn) pixels of a PNG inside WxH+X+Y.
ink_in() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -negate \
    -format '%[fx:round(w*h*mean)]' info:
}

# Counts the pixels that differ between two PNGs.
pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Recordings: starts $program recording to FILE and waits for its window
# (pid and wid), ...
record() {
  "$program" --record "$1" &
  pid=$!
  wid=$(wait_for_window)
}

# ... and, once something has asked it to end, requires that it ends within
# 30 s, with STATUS (0 unless given).
ended() {
  local expected=${1:-0} status=0
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$(basename "$program") did not end within 30 s"
  fi
  wait "$pid" || status=$?
  pid=
  (( status == expected )) || fail "$(basename "$program") ended with status $status, not $expected"
}

# Asks the window to close as a window manager would, with CLOSE_WINDOW, and
# waits for the program to end. A window manager asks again when a click
# goes unanswered: so does this, every 5 s.
close_program() {
  local close_window=$1
  for _ in 1 2 3 4 5 6; do
    "$close_window" "$wid"
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break 2
      sleep 0.1
    done
    echo "the window did not close within 5 s; asking again" >&2
  done
  ended
}

# Runs a recording through the trace tool and fails unless every
# expect line holds (status 0).
replays_to_the_bit() {
  local trace=$1 scene=$2 recording=$3 status=0
  "$trace" "$scene" "$recording" >/dev/null 2>"$recording.err" || status=$?
  (( status == 0 )) || fail "the recording does not replay to the bit ($status): $(cat "$recording.err")"
}

# Changes the last digit of the first expect line of a recording into another
# digit, and checks that the trace tool stops there, naming that line.
a_changed_digit_is_caught() {
  local trace=$1 scene=$2 recording=$3 changed=$4 line status=0
  line=$(grep -n -m 1 '^expect ' "$recording" | cut -d: -f1)
  [[ -n "$line" ]] || fail "the recording has no expect line"
  awk -v n="$line" 'NR == n { d = substr($0, length($0)); sub(/.$/, d == "0" ? "1" : "0") } { print }' \
    "$recording" >"$changed"
  "$trace" "$scene" "$changed" >/dev/null 2>"$changed.err" || status=$?
  (( status == 1 )) || fail "a changed expect digit gave status $status"
  grep -q ":$line: slot [0-3] differs: got " "$changed.err" ||
    fail "the trace tool does not name line $line: $(cat "$changed.err")"
}

# Ticks in a recording.
ticks_in() {
  awk '$1 == "tick" { n += ($2 == "" ? 1 : $2) } END { print n + 0 }' "$1"
}
