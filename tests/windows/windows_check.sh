#!/usr/bin/env bash
# The Windows programs as a Windows user has them, under wine with Xvfb and
# a window manager: built by scripts/build-windows.sh (its Qt from the cache
# when it is there), run from the folder the zip holds, then installed.
# - Each program has its icon, version information and UTF-8 file names;
#   wobble and chain are window programs, the trace tool a console one.
# - wobble opens captioned "Elastica 1" at its designed size; a drag with the
#   mouse flings the square and is recorded, to a path with backslashes,
#   spaces and letters beyond ASCII; Options opens, a typed text and Set are
#   recorded; E opens the graph view; Ctrl+D's choice is kept in the
#   registry, and a value there that is no choice is said once and left.
# - chain's window moved gives `window` lines in twips, and a swing.
# - Each recording replays to the bit in the native trace tool and in the
#   window, and `--replay` of each example says "held".
# - The installer installs silently, with its Start menu entries, and the
#   uninstaller removes every file it put there.
# Prints the ticks a second the programs kept under wine.
# Usage: tests/windows/windows_check.sh NATIVE_BUILD   (its trace tool and
#        close_window, the end-to-end tests' helper, are used)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=$(cd "$1" && pwd)
if [[ -z "${ELASTICA_WINDOWS_CHECK_DISPLAY:-}" ]]; then
  "$root/scripts/build-windows.sh" >/dev/null
  exec env ELASTICA_WINDOWS_CHECK_DISPLAY=1 "$root/tests/e2e/with_xvfb.sh" 1280x800 "$0" "$@"
fi
source "$root/tests/e2e/lib.sh"
# Windows' Qt reads these too, and has no such platform.
unset QT_QPA_PLATFORM
# A failure leaves the screen as it was, to be seen.
rm -f "$root/build-windows/check-failed.png"
fail() {
  import -window root "$root/build-windows/check-failed.png" 2>/dev/null || true
  echo "FAIL: $* (the screen: build-windows/check-failed.png)" >&2
  exit 1
}
trace=$native/bin/elastica-trace
close_window=$native/tests/e2e/close_window
version=$(sed -n 's/^project(Elastica VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
folder=$root/build-windows/elastica-$version
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)
wineserver=/usr/lib/wine/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)

work=$(mktemp -d)
# Wine keeps its own Windows in a folder of this run's; its own chatter, and
# its offers to fetch .NET and a browser engine, are left out.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads a command line's bytes in the locale's character set: UTF-8,
# as Windows gives the programs theirs, whatever the caller's locale.
export LC_ALL=C.UTF-8
pid= wm=
trap 'kill $pid $wm 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
"$wine" wineboot -i >/dev/null 2>&1
openbox >/dev/null 2>&1 &
wm=$!
# Until the window manager runs, a window would have no frame to be moved by.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  kill -0 "$wm" 2>/dev/null || fail "openbox did not start"
  sleep 0.1
done

# A path of this run's as Windows writes it: Z:\tmp\...\name.
windows_path() { echo "Z:${1//\//\\}"; }
# Waits up to SECONDS for COMMAND to succeed.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}
has_line() { grep -Eq "$2" "$1" 2>/dev/null; }
# Starts PROGRAM.exe with ARGS from the folder, its stderr in $work/PROGRAM.err,
# and waits for its window (pid, wid).
start() {
  local program=$1
  shift
  "$wine" "$folder/$program.exe" "$@" 2>"$work/$program.err" &
  pid=$!
  within 60 window_shows ||
    fail "$program.exe $* opened no window captioned 'Elastica 1': $(cat "$work/$program.err")"
  wid=$(xdotool search --name '^Elastica 1$' | head -n 1)
}
window_shows() { xdotool search --name '^Elastica 1$' >/dev/null 2>&1; }
# A click on the window's title bar: the keyboard's focus, and nothing the
# program records.
focus() {
  local x y
  read -r x y < <(window_origin "$wid")
  xdotool mousemove $((x + 420)) $((y - 8)) click 1
  within 10 bash -c "[[ \$(xdotool getwindowfocus) == $wid ]]" || fail "the window did not take the focus"
}
# The screen point of the picture's (X, Y).
at() { echo $((x0 + 8 + $1)) $((y0 + 8 + $2)); }
# The window's size, as the Linux program's at the same screen.
designed_size() {
  local size
  size=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w " x " h}')
  [[ "$size" == "$2" ]] || fail "$1's window is $size, not $2"
}
# QUANTITY at TICK of a SCENE's recording, as the trace tool replays it.
value_at() { "$trace" --columns "tick,$3" "$2" "$1" | awk -v t="$4" '$1 == t { print $2 }'; }
# Whether Options' panel shows over the picture's lower right: its white
# boxes, where the picture has no white at all.
panel_shows() {
  shoot_picture "$wid" "$work/panel.png"
  (( $(convert "$work/panel.png" -crop 170x170+535+330 +repage -fill black +opaque white \
         -colorspace Gray -format '%[fx:round(w*h*mean)]' info:) > 3000 ))
}

# --- what Windows shows of each program ------------------------------------
for program in wobble chain elastica-trace; do
  resources=$(x86_64-w64-mingw32-windres -i "$folder/$program.exe" -O rc)
  grep -q 'RT_GROUP_ICON' <<<"$resources" || fail "$program.exe has no icon"
  grep -q "\"FileVersion\", \"$version\"" <<<"$resources" || fail "$program.exe has no version information"
  grep -q 'activeCodePage.*UTF-8' <<<"$resources" || fail "$program.exe's file names are not UTF-8"
  subsystem=$(x86_64-w64-mingw32-objdump -p "$folder/$program.exe" | awk '/^Subsystem/ { print $3, $4 }')
  expected="(Windows GUI)"
  [[ $program == elastica-trace ]] && expected="(Windows CUI)"
  [[ "$subsystem" == "$expected" ]] || fail "$program.exe is a $subsystem program, not $expected"
done

# Window programs still answer on a console.
for program in wobble chain; do
  said=$("$wine" "$folder/$program.exe" --version 2>/dev/null | tr -d '\r')
  [[ "$said" == "$program (Elastica) $version" ]] || fail "$program.exe --version said: $said"
  "$wine" "$folder/$program.exe" --help 2>&1 | grep -q "^usage: $program " || fail "$program.exe --help gave no usage"
done

# --- wobble: its window, a drag that flings, Options and Set, the graph ----
records="$work/grüße über/fling 1.txt"
mkdir -p "$(dirname "$records")"
start wobble --paused --record "$(windows_path "$records")"
designed_size wobble "722 x 562"
read -r x0 y0 < <(window_origin "$wid")
# Paused at its start, the square's mass 4 stands at (101, 101.1): held,
# the program played with P, and the mass flung up and to the right.
xdotool mousemove $(at 101 101) mousedown 1
xdotool key p
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $(at $((101 + step * 12)) $((101 - step * 6)))
  sleep 0.03
done
xdotool mouseup 1
within 20 has_line "$records" '^release' || fail "the drag was not recorded: $(cat "$records")"
! panel_shows || fail "a panel shows before Options"
xdotool mousemove $(at 670 504) click 1  # Options
within 20 panel_shows || fail "Options opened no panel"
xdotool mousemove $(at 642 441) click 1  # Gravity's box
xdotool key ctrl+a
xdotool type '0.2 '
xdotool mousemove $(at 620 472) click 1  # Set
within 20 has_line "$records" '^set$' || fail "Set was not recorded"
focus
xdotool key ctrl+d
within 20 has_line "$records" '^drag natural$' || fail "Ctrl+D was not recorded"
xdotool key e
within 30 bash -c "xdotool search --name '^Energy: wobble$' >/dev/null" || fail "E opened no graph view"
close_program "$close_window"
replays_to_the_bit "$trace" wobble "$records"
grep -qx 'type 6 0.2 ' "$records" || fail "the typed text is not recorded as typed"
grep -Eq '^press 10[01](\.5)? 10[01](\.5)?$' "$records" ||
  fail "the press is not recorded at mass 4: $(grep -m 1 '^press' "$records")"
# Flung: let go, the mass is where the hand took it, 96 px to the right of
# where it falls without the drag, and flies on.
release=$(awk '$1 == "tick" { n += ($2 == "" ? 1 : $2) } $1 == "release" { print n; exit }' "$records")
grep -Ev '^(press|move|expect) ' "$records" | grep -v '^release$' >"$work/undragged.txt"
flung=$(value_at "$records" wobble m4.x "$release")
fell=$(value_at "$work/undragged.txt" wobble m4.x "$release")
speed=$(value_at "$records" wobble m4.speed $((release + 1)))
awk -v a="$flung" -v b="$fell" -v s="$speed" 'BEGIN { exit !(a - b > 50 && s > 0.5) }' ||
  fail "let go at tick $release, mass 4 is at x $flung (without the drag $fell), at $speed px a tick"
drag=$("$wine" reg query 'HKCU\Software\Elastica\elastica' /v drag 2>/dev/null | tr -d '\r' |
  awk '$1 == "drag" { print $3 }')
[[ "$drag" == natural ]] || fail "Ctrl+D's choice is not in the registry: '$drag'"

# The recording replays in the window too, from its path as given, with
# what the command line asks shown: a tick to start at, a graph, names,
# trails and arrows.
start wobble --replay "$(windows_path "$records")" --at 10 --graph m1.y:m1.vy --show names,trails,arrows
within 30 bash -c "xdotool search --name '^Energy: wobble$' >/dev/null" || fail "--graph opened no graph view"
focus
xdotool key p  # paused at the tick --at names, until P
within 60 grep -Fq "wobble: $(windows_path "$records"): held: " "$work/wobble.err" ||
  fail "the recording did not replay to 'held' in the window: $(cat "$work/wobble.err")"
close_program "$close_window"

# A value that is no choice: said once, and left as it stands.
"$wine" reg add 'HKCU\Software\Elastica\elastica' /v drag /d sideways /f >/dev/null 2>&1
start wobble
close_program "$close_window"
# The program's own lines; wine may add its own on the way out.
said=$(tr -d '\r' <"$work/wobble.err" | grep '^wobble: ' || true)
[[ "$said" == "wobble: the drag's rules hold for this run only: HKEY_CURRENT_USER\\Software\\Elastica\\elastica holds drag=sideways, neither natural nor classic" ]] ||
  fail "a stored value that is no choice is not said once: $said"
drag=$("$wine" reg query 'HKCU\Software\Elastica\elastica' /v drag 2>/dev/null | tr -d '\r' |
  awk '$1 == "drag" { print $3 }')
[[ "$drag" == sideways ]] || fail "a program that made no choice wrote one: '$drag'"

# --- chain: its window moved swings it, in twips ---------------------------
chain_record=$work/chain.txt
start chain --record "$(windows_path "$chain_record")"
designed_size chain "723 x 564"
read -r x y < <(window_origin "$wid")
within 20 has_line "$chain_record" '^tick' || fail "chain does not tick"
xdotool windowmove "$wid" $((x + 150)) "$y"
within 20 has_line "$chain_record" '^window ' || fail "the window's move is not recorded"
close_program "$close_window"
replays_to_the_bit "$trace" chain "$chain_record"
# 15 twips a pixel: a move of 150 pixels is 2250 twips across.
awk '$1 == "window" { last = $2 } $1 == "start" { first = $2 } END { exit !(last - first >= 2000) }' \
  "$chain_record" || fail "the window's move is not in twips: $(grep -m 3 -E '^(start|window)' "$chain_record")"
swing=$(value_at "$chain_record" chain m4.vx "$(ticks_in "$chain_record")")
awk -v s="$swing" 'BEGIN { exit !(s != 0) }' || fail "moving the window did not swing the chain"

# --- every example replays, and holds --------------------------------------
# From the folder, as a user in a console there; the pace is the replays'
# ticks over the time from each window to its "held".
cd "$folder"
played=0 took=0
for example in examples/*.txt; do
  name=$(basename "$example" .txt)
  program=${name%%-*}
  start "$program" --replay "examples\\$name.txt"
  began=$(date +%s.%N)
  within 60 has_line "$work/$program.err" "^$program: examples\\\\$name\.txt: held: " ||
    fail "$name did not replay to 'held': $(cat "$work/$program.err")"
  took=$(awk -v a="$began" -v b="$(date +%s.%N)" -v t="$took" 'BEGIN { print t + b - a }')
  played=$((played + $(ticks_in "$example")))
  close_program "$close_window"
done
cd "$root"
pace=$(awk -v n="$played" -v t="$took" 'BEGIN { printf "%.1f", n / t }')

# --- the installer, its Start menu entries, and the uninstaller ------------
drive=$WINEPREFIX/drive_c
(cd "$drive" && find . | sort) >"$work/before-install"
"$wine" "$root/build-windows/elastica-$version-setup.exe" /S >/dev/null 2>&1
"$wineserver" -w
installed="$drive/Program Files/Elastica"
[[ -x "$installed/wobble.exe" && -x "$installed/chain.exe" ]] || fail "the installer put no programs in Program Files"
diff <(cd "$folder" && find . -type f | sort) \
  <(cd "$installed" && find . -type f ! -name uninstall.exe | sort) >/dev/null ||
  fail "the installed folder is not the zip's"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Elastica"
for entry in Wobble Chain; do
  [[ -f "$menu/$entry.lnk" ]] || fail "no Start menu entry $entry: $(ls "$menu" 2>&1)"
done
"$wine" "$installed/uninstall.exe" /S >/dev/null 2>&1
"$wineserver" -w
(cd "$drive" && find . | sort) >"$work/after-uninstall"
# The uninstaller runs from a copy of itself in the temporary folder.
left=$(comm -13 "$work/before-install" "$work/after-uninstall" | grep -v '/Temp/' || true)
[[ -z "$left" ]] || fail "the uninstaller left behind: $(head -n 5 <<<"$left")"
[[ ! -e "$installed" && ! -e "$menu" ]] || fail "the uninstaller left the programs' folders"

# The zip holds the folder the programs ran from.
diff <(cd "$folder/.." && find "elastica-$version" -type f | sort) \
  <(unzip -Z1 "$root/build-windows/elastica-$version-windows-x86_64.zip" | grep -v '/$' | sort) >/dev/null ||
  fail "the zip does not hold the programs' folder"
echo "windows check: ok (wine $("$wine" --version); $pace ticks a second under wine)"
