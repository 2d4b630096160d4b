#!/usr/bin/env bash
# The real wobble under Xvfb: it opens, moves, draws, and a drag moves a mass.
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
start_program "$1"

shoot_picture "$wid" "$shots/a.png"
sleep 1
shoot_picture "$wid" "$shots/b.png"
moved=$(pixels_differing "$shots/a.png" "$shots/b.png")
(( moved > 0 )) || fail "two pictures a second apart are the same"
ink=$(ink_in "$shots/b.png" 708x516+0+0)
(( ink > 1000 )) || fail "the picture shows almost nothing ($ink pixels drawn)"

# Once the square lies in its corner, the middle of the box is empty.
sleep 2
shoot_picture "$wid" "$shots/settled.png"
empty=$(ink_in "$shots/settled.png" 250x180+150+20)
(( empty == 0 )) || fail "the middle of the box is not empty before the drag ($empty)"

# A press far from every mass drags mass 0 to the pointer; its springs then
# cross the middle of the box.
read -r x y < <(window_origin "$wid")
xdotool mousemove $((x + 8 + 300)) $((y + 8 + 90))
xdotool mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((x + 8 + 300 + step * 4)) $((y + 8 + 90))
  sleep 0.05
done
sleep 0.3
shoot_picture "$wid" "$shots/dragged.png"
xdotool mouseup 1
dragged=$(ink_in "$shots/dragged.png" 250x180+150+20)
(( dragged > 50 )) || fail "the drag moved no mass into the middle of the box ($dragged)"
# The options panel opens over the picture. Before, its area is empty.
panel=169x161+536+336
(( $(ink_in "$shots/settled.png" "$panel") == 0 )) || fail "something is drawn where the panel opens"
xdotool mousemove $((x + 8 + 640 + 30)) $((y + 8 + 496 + 8)) click 1
sleep 0.5
shoot_picture "$wid" "$shots/panel.png"
labels=$(ink_in "$shots/panel.png" "$panel")
(( labels > 100 )) || fail "the options panel does not show over the picture ($labels)"

# A click on the picture takes the keyboard from Text3 to the picture, and
# it stays the form's: two tabs lead from the picture past Options into
# Text1, and typing there replaces its text.
text1=105x19+592+352
xdotool mousemove $((x + 8 + 592 + 50)) $((y + 8 + 384 + 9)) click 1
xdotool mousemove $((x + 8 + 300)) $((y + 8 + 90)) click 1
xdotool key Tab Tab
xdotool type 5
sleep 0.3
shoot_picture "$wid" "$shots/typed.png"
convert "$shots/panel.png" -crop "$text1" +repage "$shots/text1-before.png"
convert "$shots/typed.png" -crop "$text1" +repage "$shots/text1-after.png"
typed=$(pixels_differing "$shots/text1-before.png" "$shots/text1-after.png")
(( typed > 20 )) || fail "typing after a click on the picture did not reach Text1 ($typed)"

# Ctrl+R: Text1 shows its first text again, and the square starts falling
# from the top left, where nothing was drawn a moment ago. The window has the
# keyboard, as a window manager would give it; a Tab takes the focus, and
# its cursor, out of Text1.
xdotool windowfocus --sync "$wid"
xdotool key ctrl+r Tab
sleep 0.2
shoot_picture "$wid" "$shots/restarted.png"
# Inside the box's border, which fades after the focus leaves.
text1_inside=97x11+596+356
convert "$shots/panel.png" -crop "$text1_inside" +repage "$shots/text1-first.png"
convert "$shots/restarted.png" -crop "$text1_inside" +repage "$shots/text1-restarted.png"
(( $(pixels_differing "$shots/text1-first.png" "$shots/text1-restarted.png") == 0 )) ||
  fail "after Ctrl+R Text1 does not show its first text"
(( $(ink_in "$shots/settled.png" 80x80+15+15) == 0 )) || fail "the settled square is drawn at the top"
(( $(ink_in "$shots/restarted.png" 80x80+15+15) > 100 )) || fail "after Ctrl+R no square at the top"
stop_program
echo "wobble end to end: ok (moved $moved, ink $ink, dragged $dragged, panel $labels, typed $typed)"
