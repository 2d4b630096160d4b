#!/usr/bin/env bash
# Makes an animated GIF of a trace script (a recording, say) played in the
# real window, offscreen, with the window's own drawing code: every second
# tick, at the running program's speed, looping. Any length that fits on the
# disk: the frames are streamed to the encoder (ffmpeg: one pass for the
# palette, one for the GIF), never held at once.
# Usage: scripts/animate.sh wobble|chain SCRIPT OUT.gif
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
if [[ $# -ne 3 ]]; then
  echo "usage: scripts/animate.sh wobble|chain SCRIPT OUT.gif" >&2
  echo "Plays SCRIPT in the wobble or chain window, offscreen, and writes an animated GIF." >&2
  exit 2
fi
scene=$1
script=$(realpath "$2")
out=$(realpath -m "$3")
cd "$(dirname "$0")/.."

scripts/install-deps.sh --animate
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target elastica-frames >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "$XDG_RUNTIME_DIR" ]]; then
  export XDG_RUNTIME_DIR=$frames
fi
build/bin/elastica-frames "$scene" "$script" "$frames" 2
# 64 ticks a second, drawn every second tick: 32 frames a second. The
# picture has a handful of colours: a palette of its own, no dithering.
encode=(ffmpeg -hide_banner -loglevel error -y -framerate 32 -pattern_type glob
        -i "$frames/frame-*.png")
"${encode[@]}" -vf palettegen=reserve_transparent=0 "$frames/palette.png"
"${encode[@]}" -i "$frames/palette.png" -lavfi paletteuse=dither=none -loop 0 "$out"
echo "wrote $out ($(du -k "$out" | cut -f1) KiB, $(ls "$frames"/frame-*.png | wc -l) frames)"
