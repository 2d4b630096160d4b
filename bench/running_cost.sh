#!/usr/bin/env bash
# The running wobble under Xvfb at its 64 ticks per second: CPU share of one
# core between 5 s and 35 s after start, and resident memory at 5 s and 60 s,
# from the process's own accounting in /proc.
# Usage: bench/running_cost.sh [PROGRAM]   (default build/wobble/wobble)
set -euo pipefail
program=${1:-build/wobble/wobble}
if [[ -z "${INSIDE_XVFB:-}" ]]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program"
fi

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$pid/status"; }

sleep 5
rss5=$(rss_kib)
cpu5=$(cpu_ticks)
sleep 30
cpu35=$(cpu_ticks)
sleep 25
rss60=$(rss_kib)

share=$(awk -v a="$cpu5" -v b="$cpu35" -v hz="$ticks_per_second" \
  'BEGIN {printf "%.2f", 100 * (b - a) / hz / 30}')
echo "cpu: ${share}% of one core over 30 s"
echo "resident memory: ${rss5} KiB at 5 s, ${rss60} KiB at 60 s"
