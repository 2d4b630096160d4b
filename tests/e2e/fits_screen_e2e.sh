#!/usr/bin/env bash
# A window that would not fit the screen opens at a size that fits: wobble
# at a scale factor of 2 on a 1366 x 768 screen (683 x 384 of the toolkit's
# pixels) is inside the screen, its picture scaled down to fill it, and the
# time bar's slider, on a row of its own, is no bare handle; and so is its
# energy view.
# Usage: fits_screen_e2e.sh WOBBLE   (under with_xvfb.sh 1366x768)
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1
export QT_SCALE_FACTOR=2
start_program "$program"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
(( X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height )) ||
  fail "the window at ${X},${Y}, ${WIDTH} x ${HEIGHT}, is not inside the ${screen_width} x ${screen_height} screen"
# The floor and the square are there to see: ink in the picture's bottom half.
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/fit.png"
(( $(ink_in "$shots/fit.png" "$((WIDTH / 2))x$((HEIGHT / 4))+0+$((HEIGHT / 2))") > 20 )) ||
  fail "nothing is drawn in the lower half of the window"
# The slider's groove, filled to its handle at the end of a playing
# timeline: the longest run of the style's blue in the window's lower third,
# at least its least width of 88 of the toolkit's pixels (176 of the screen's).
groove=$(convert "$shots/fit.png" -crop "${WIDTH}x$((HEIGHT / 3))+0+$((HEIGHT * 2 / 3))" +repage txt:- |
  awk -F'[(),: ]+' 'NR > 1 {
      y = $2; r = $3; b = $5
      if (y != row) { row = y; run = 0 }
      run = (b - r > 80) ? run + 1 : 0
      if (run > best) best = run
    } END { print best + 0 }')
(( groove >= 176 )) || fail "the slider is $groove pixels wide"
# E shows the energy view, taller than the screen at this scale: it opens
# inside it, and what does not fit scrolls.
xdotool windowfocus --sync "$wid"
xdotool key e
view=
for _ in $(seq 1 100); do
  view=$(xdotool search --onlyvisible --name '^Energy: wobble$' 2>/dev/null | head -n 1 || true)
  [[ -n "$view" ]] && break
  sleep 0.1
done
[[ -n "$view" ]] || fail "E showed no energy view"
fits=
for _ in $(seq 1 50); do
  eval "$(xdotool getwindowgeometry --shell "$view")"
  if (( X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height )); then
    fits=yes
    break
  fi
  sleep 0.1
done
[[ -n "$fits" ]] ||
  fail "the energy view at ${X},${Y}, ${WIDTH} x ${HEIGHT}, is not inside the ${screen_width} x ${screen_height} screen"
stop_program
echo "wobble and its energy view fit the screen: the view ${WIDTH} x ${HEIGHT} at ${X},${Y}; the slider ${groove} pixels"
