#!/usr/bin/env bash
# The real chain under Xvfb: it opens and hangs still; moving the window swings it.
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
start_program "$1"

sleep 1
shoot_picture "$wid" "$shots/still.png"
ink=$(ink_in "$shots/still.png" 708x516+0+0)
(( ink > 100 )) || fail "the picture shows almost nothing ($ink pixels drawn)"
# A chain that hangs still stays within its circles' band around x = 300.
beside=$(( $(ink_in "$shots/still.png" 280x516+0+0) + $(ink_in "$shots/still.png" 390x516+318+0) ))
(( beside == 0 )) || fail "the still chain left its band ($beside)"

read -r x y < <(window_origin "$wid")
xdotool windowmove "$wid" $((x + 150)) "$y"
sleep 0.4
shoot_picture "$wid" "$shots/moved.png"
swung=$(( $(ink_in "$shots/moved.png" 280x516+0+0) + $(ink_in "$shots/moved.png" 390x516+318+0) ))
(( swung > 0 )) || fail "moving the window did not swing the chain"
differ=$(pixels_differing "$shots/still.png" "$shots/moved.png")

# Ctrl+R, with the keyboard on the window as a window manager would give it:
# the chain at rest again, hanging in its band.
xdotool windowfocus --sync "$wid"
xdotool key ctrl+r
sleep 0.3
shoot_picture "$wid" "$shots/restarted.png"
beside=$(( $(ink_in "$shots/restarted.png" 280x516+0+0) + $(ink_in "$shots/restarted.png" 390x516+318+0) ))
(( beside == 0 )) || fail "after Ctrl+R the chain does not hang still ($beside)"
stop_program
echo "chain end to end: ok (ink $ink, swung $swung, differing $differ)"
