#!/usr/bin/env bash
# wobble as a screen reader and a keyboard user meet it: on a private
# session bus with the accessibility bus running, every control has the role
# and the name it should, and a keyboard-only session (Tab to Options,
# Return, Tab to Weight, type, Return) applies the new weight and puts the
# square back at its start, as its recording shows; and the picture's
# description says what is seen as it changes.
# Usage: accessibility_e2e.sh WOBBLE TRACE   (under with_xvfb.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
on_private_bus "$@"
program=$1 trace=$2
work=$(mktemp -d)
pid= bus=
trap 'kill $pid $bus 2>/dev/null || true; rm -rf "$work"' EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
sleep 0.5
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
record "$work/keys.txt"
sleep 0.5

# Debian's own python, which has pyatspi.
/usr/bin/python3 "$here/accessibility_tree.py" wobble >"$work/tree.txt"
cat >"$work/expected.txt" <<'TREE'
frame	Elastica 1	
  canvas	Picture	Masses joined by springs. Press on a mass with the mouse, drag it and let go to fling it. Or with the keys: 1 to 4 go to a mass, the arrows move, Space takes hold and lets go. P pauses; then period and comma step a tick on and back, and Home and End go to the first and last tick; < and > change the speed. Left and right brackets go to the moment before and after, S starts and stops the stopwatch. L, T and A show and hide the masses' names, their trails and their arrows; the menu key lists them.
    button	Options	
    panel	Options	
      label	Weight:	
      label	Friction:	
      label	Bounce:	
      label	Damping:	
      label	Spring K:	
      label	Gravity:	
      button	Set	
      text	Weight	Default 1; the square holds together from 0.7 to 13 at the other defaults.
      text	Friction	Default 0.7; the square holds together from 0 to 1.2 at the other defaults.
      text	Bounce	Default 0.8; the square holds together from 0 to 1.7 at the other defaults.
      text	Damping	Default 0.2; the square holds together from 0 to 0.35 at the other defaults.
      text	Spring K	Default 0.3; the square holds together from 0.01 to 0.6 at the other defaults.
      text	Gravity	Default 0.1; the square holds together from 0 to 0.55 at the other defaults.
  filler	Time	
    button	Step back	Back one tick (,)
    button	Pause	Pause or play (P)
    button	Step on	One tick on (.)
    combo box	1×	Speed (< and >)
      list		
        list item	1/8×	
        list item	1/4×	
        list item	1/2×	
        list item	1×	
        list item	2×	
        list item	4×	
    slider	Timeline	S s, tick N of N
    label	S s, tick N of N	
    button	Energy	Show where the energy goes (E)
    button	Undo take-over	
    label	Speed:	
  notification	The square ...	
TREE
# The picture's description begins with what the scene does (below), which
# the notification a screen reader speaks by itself says too.
sed -Ei -e 's/^(  canvas\tPicture\t)The square [^.]*\. /\1/' -e 's/[0-9,]+\.[0-9]{2} s, tick [0-9,]+ of [0-9,]+/S s, tick N of N/' \
  -e 's/^(  notification\t)The square [^.]*\./\1The square .../' "$work/tree.txt"
diff "$work/expected.txt" "$work/tree.txt" >&2 || fail "the accessibility tree is not as above"

# A screen reader asking a box for the word at the end of its text is
# answered at once, the program going on (the toolkit's own reading looped).
PYTHONPATH=$here /usr/bin/python3 - <<'ASK' || fail "a text box does not answer for the word at its end"
import sys, time
import pyatspi
from accessibility_bus import descendants, find_application
application = find_application("wobble")
if application is None:
    sys.exit("no wobble on the accessibility bus")
for box in descendants(application):
    if box.getRoleName() != "text":
        continue
    text = box.queryText()
    n = text.characterCount
    started = time.time()
    word = text.getTextAtOffset(n, pyatspi.TEXT_BOUNDARY_WORD_START)
    if time.time() - started > 2 or word[0] != text.getText(0, -1).split()[-1]:
        sys.exit(f"{box.name}: {word!r} after {time.time() - started:.1f} s")
ASK

# The keyboard alone: the picture has the focus first.
xdotool windowfocus --sync "$wid"
xdotool key Tab Return Tab ctrl+a
xdotool type 2
xdotool key Return
sleep 0.5
kill -TERM "$pid"
ended
awk '$0 == "type 1 2" { typed = 1 } typed && $0 == "set" { set = 1 } END { exit !set }' "$work/keys.txt" ||
  fail "the keyboard session is not recorded: $(cat "$work/keys.txt")"
replays_to_the_bit "$trace" wobble "$work/keys.txt"
# Mass 0 on the tick before Set and the tick after: the rebuild put the
# falling square back at its start, near the top.
set_at=$(awk '$1 == "tick" { n += ($2 == "" ? 1 : $2) } $1 == "set" { print n; exit }' "$work/keys.txt")
read -r before after < <("$trace" wobble "$work/keys.txt" |
  awk -v t="$set_at" '$2 == 0 && $1 == t { b = $4 } $2 == 0 && $1 == t + 1 { print b, $4 }')
awk -v b="$before" -v a="$after" 'BEGIN { exit !(a < 20 && b > a) }' ||
  fail "the square did not start again at Set (mass 0 at y $before, then $after)"
# What a screen reader hears of the scene: with a small gravity typed by
# keyboard, the square falls slowly, then rests in its corner; the keyboard
# takes hold of mass 3; a weight of 0 runs the motion out of range.
"$program" &
pid=$!
wid=$(wait_for_window)
xdotool windowfocus --sync "$wid"
hears() { /usr/bin/python3 "$here/accessibility_description.py" wobble "$1" "$2" >/dev/null; }
xdotool key Tab Return
# Options says that it has opened its panel.
PYTHONPATH=$here /usr/bin/python3 - <<'EXPANDED' || fail "Options does not say that its panel is open"
import sys, time
import pyatspi
from accessibility_bus import find, find_application
def is_options(node):
    return node.getRoleName() in ("push button", "button") and node.name == "Options"
deadline = time.time() + 5
while time.time() < deadline:
    application = find_application("wobble", 0)
    button = find(application, is_options) if application is not None else None
    states = button.getState() if button is not None else None
    if states is not None and states.contains(pyatspi.STATE_EXPANDABLE) and \
            states.contains(pyatspi.STATE_EXPANDED):
        sys.exit(0)
    time.sleep(0.2)
sys.exit(1)
EXPANDED
xdotool key Tab Tab Tab Tab Tab Tab ctrl+a
xdotool type 0.02
xdotool key Return
hears '^The square is falling\.' 10 || fail "no falling square described"
hears '^The square is at rest in its corner\.' 60 || fail "no square at rest described"
for _ in 1 2 3 4 5 6 7; do xdotool key shift+Tab; done
xdotool key 3 space
hears 'Mass 3 is held at [0-9]+, [0-9]+\.' 10 || fail "no held mass described"
xdotool key space Tab Tab ctrl+a
xdotool type 0
xdotool key Return
hears 'The motion ran out of range\.' 10 || fail "the runaway notice is not in the description"
kill -TERM "$pid"
ended
echo "accessibility: ok"
