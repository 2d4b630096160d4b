#!/usr/bin/env bash
# Plays a trace script (a recording, say) in the real window, offscreen, and
# makes an animated GIF of it: every second tick, at about the speed of the
# running program.
# Usage: scripts/animate.sh wobble|chain SCRIPT OUT.gif
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: scripts/animate.sh wobble|chain SCRIPT OUT.gif" >&2
  exit 2
fi
scene=$1
script=$(realpath "$2")
out=$(realpath -m "$3")
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target elastica-frames >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "$XDG_RUNTIME_DIR" ]]; then
  export XDG_RUNTIME_DIR=$frames
fi
# 64 ticks a second, drawn every second tick: 3/100 s a frame.
build/bin/elastica-frames "$scene" "$script" "$frames" 2
convert -delay 3 -loop 0 "$frames"/frame-*.png -layers Optimize "$out"
echo "wrote $out ($(du -k "$out" | cut -f1) KiB, $(ls "$frames" | wc -l) frames)"
