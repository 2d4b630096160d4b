#!/usr/bin/env bash
# The running wobble under Xvfb at its 64 ticks per second: CPU share of one
# core between 5 s and 65 s after start, and resident memory at 5 s and 65 s,
# from the process's own accounting in /proc.
# Usage: bench/running_cost.sh [PROGRAM...]   (default build/bin/wobble)
# build/bench/plain_repaint is the reference: the same picture in a minimal
# Qt window that repaints all of it with update() at the same rate.
# Given several programs (two builds, say), it runs them all at the same time,
# each under an Xvfb of its own, so that the machine's other load, which moves
# these figures by half a point from one minute to the next, weighs on all of
# them alike.
set -euo pipefail
if (( $# > 1 )); then
  pids=()
  for program in "$@"; do
    "$0" "$program" | sed "s|^|$program: |" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  exit 0
fi
program=${1:-build/bin/wobble}

# An X server of its own, on a display number it picks itself (xvfb-run -a
# can give two runs started together the same one).
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
pid=
trap 'kill $pid "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 1 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$display_file") QT_QPA_PLATFORM=xcb

"$program" &
pid=$!
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$pid/status"; }

measured=60
sleep 5
rss_start=$(rss_kib)
cpu_start=$(cpu_ticks)
sleep "$measured"
cpu_end=$(cpu_ticks)
rss_end=$(rss_kib)

share=$(awk -v a="$cpu_start" -v b="$cpu_end" -v hz="$ticks_per_second" -v s="$measured" \
  'BEGIN {printf "%.2f", 100 * (b - a) / hz / s}')
echo "cpu: ${share}% of one core over ${measured} s"
echo "resident memory: ${rss_start} KiB at 5 s, ${rss_end} KiB at $((5 + measured)) s"
