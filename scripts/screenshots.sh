#!/usr/bin/env bash
# Makes the README's screenshots of both windows (docs/*.png) under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target wobble chain
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

cat >/tmp/elastica-shots.$$ <<'INNER'
set -euo pipefail
source tests/e2e/lib.sh

# wobble with its options panel open, the square just landed.
build/wobble/wobble & pid=$!
wid=$(wait_for_window)
read -r x y < <(window_origin "$wid")
xdotool mousemove $((x + 8 + 672)) $((y + 8 + 504)) click 1
xdotool mousemove $((x + 400)) $((y + 400))
sleep 1.3
import -window "$wid" docs/wobble.png
kill "$pid"

# chain swinging after its window was moved.
build/chain/chain & pid=$!
wid=$(wait_for_window)
sleep 0.8
read -r x y < <(window_origin "$wid")
xdotool windowmove "$wid" $((x + 120)) "$y"
sleep 0.35
import -window "$wid" docs/chain.png
kill "$pid"
INNER
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x1024x24" bash /tmp/elastica-shots.$$
rm -f /tmp/elastica-shots.$$
echo "wrote docs/wobble.png and docs/chain.png"
