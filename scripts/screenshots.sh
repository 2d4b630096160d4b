#!/usr/bin/env bash
# Makes the README's pictures under Xvfb: a screenshot of each window
# (docs/*.png), and an animation of each made from a recording of it, driven
# as a user would (docs/*.gif; the recordings go to examples/).
# It writes over files under version control: docs/wobble.png,
# docs/chain.png, docs/wobble.gif, docs/chain.gif, docs/wobble-trails.png,
# and the recordings examples/wobble-fling.txt and examples/chain-swing.txt.
# Usage: scripts/screenshots.sh
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
no_arguments "$@"
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target wobble chain elastica-frames
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
source tests/e2e/lib.sh

# wobble with its options panel open, the square just landed.
build/bin/wobble & pid=$!
wid=$(wait_for_window)
read -r x y < <(window_origin "$wid")
xdotool mousemove $((x + 8 + 672)) $((y + 8 + 504)) click 1
xdotool mousemove $((x + 8 + 400)) $((y + 8 + 400))
sleep 1.3
import -window "$wid" docs/wobble.png
kill "$pid"
wait "$pid" || true

# chain swinging after its window was moved.
build/bin/chain & pid=$!
wid=$(wait_for_window)
sleep 0.8
read -r x y < <(window_origin "$wid")
xdotool windowmove "$wid" $((x + 120)) "$y"
sleep 0.35
import -window "$wid" docs/chain.png
kill "$pid"
wait "$pid" || true

# Recordings: the square falls and settles, and is flung from its corner.
build/bin/wobble --record examples/wobble-fling.txt --force & pid=$!
wid=$(wait_for_window)
read -r x y < <(window_origin "$wid")
sleep 2.6
xdotool mousemove $((x + 8 + 100)) $((y + 8 + 400)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((x + 8 + 100 + step * 14)) $((y + 8 + 400 - step * 16))
  sleep 0.03
done
xdotool mouseup 1
sleep 2.5
kill -TERM "$pid"
wait "$pid"

# The chain swings as its window moves right, and back.
build/bin/chain --record examples/chain-swing.txt --force & pid=$!
wid=$(wait_for_window)
sleep 0.8
read -r x y < <(window_origin "$wid")
xdotool windowmove "$wid" $((x + 40)) "$y"
sleep 1.5
xdotool windowmove "$wid" "$x" "$y"
sleep 2
kill -TERM "$pid"
wait "$pid"
INNER
mkdir -p docs examples
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$inner"
scripts/animate.sh wobble examples/wobble-fling.txt docs/wobble.gif
scripts/animate.sh chain examples/chain-swing.txt docs/chain.gif
# The fling at tick 200 with names, trails and arrows, the moments marked
# under the slider.
frames=$(mktemp -d)
build/bin/elastica-frames --show labels,trails,arrows wobble examples/wobble-fling.txt "$frames" 200
cp "$frames/frame-000200.png" docs/wobble-trails.png
rm -rf "$frames"
echo "wrote docs/wobble.png, docs/chain.png, docs/wobble.gif, docs/chain.gif and docs/wobble-trails.png"
