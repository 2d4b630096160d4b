#!/usr/bin/env bash
# What the running programs cost their user, side by side: the CPU of each
# program and of its own X server (Xvfb) together, over the same 30 s, for
#   wobble from start   (from 1 s after its start),
#   wobble at rest      (after 20 s of settling),
#   chain at rest       (after 20 s of settling),
#   both again at rest with their energy view shown (--energy),
#   both again at rest with names, trails and arrows shown (--show),
#   the plain Qt repaint reference (build/bench/plain_repaint),
#   a Qt window that shows one pixel again every tick, the floor of any
#   frame sent (build/bench/pixel_repaint),
#   one that shows four 16-pixel tiles again every tick, the floor of
#   wobble's frame at rest (build/bench/tile_repaint), and one that shows
#   ten apart, as many areas as wobble at rest sends, and
#   a bare Qt window with the same 64 Hz timer that draws nothing
#   (build/bench/bare_timer),
# all ten at once, each under an X server of its own, the references
# meeting the display as the programs do, in three rounds; then the medians,
# the ratios to the bare timer, wobble at rest against the four-tile floor,
# wobble from start against the reference, and each program's resident
# memory at the start and the end of its measure.
# Usage: bench/running_cost.sh [BUILD_DIR]   (default build; about 2.5 minutes)
set -euo pipefail
source "$(dirname "$0")/../scripts/script_help.sh"
build=${1:-build}
rounds=3
measured=30
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/cost_arithmetic.sh"

# Nanoseconds on a CPU, all threads of the process together: the scheduler's
# own account, finer than the 10 ms of /proc/PID/stat.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | sum_first_column; }
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

# measure NAME SETTLE PROGRAM [ARG]: one program under its own X server;
# writes "CPU_PERCENT RSS_START RSS_END" to $work/NAME.
measure() {
  local name=$1 settle=$2 program=$3 display_file xvfb pid
  local arguments=("${@:4}")
  display_file=$(mktemp -p "$work")
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 1 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
  DISPLAY=:$(cat "$display_file") QT_QPA_PLATFORM=xcb "$program" "${arguments[@]}" >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  local cpu_start rss_start cpu_end rss_end
  cpu_start=$(($(cpu_ns "$pid") + $(cpu_ns "$xvfb")))
  rss_start=$(rss_kib "$pid")
  sleep "$measured"
  cpu_end=$(($(cpu_ns "$pid") + $(cpu_ns "$xvfb")))
  rss_end=$(rss_kib "$pid")
  kill "$pid" "$xvfb" 2>/dev/null || true
  wait "$pid" "$xvfb" 2>/dev/null || true
  awk -v a="$cpu_start" -v b="$cpu_end" -v s="$measured" -v r0="$rss_start" -v r1="$rss_end" \
    'BEGIN {printf "%.3f %d %d\n", 100 * (b - a) / 1e9 / s, r0, r1}' \
    >"$work/$name"
}

names=(wobble-start wobble-rest chain-rest wobble-energy chain-energy wobble-shown chain-shown
       plain-repaint pixel-repaint tile-repaint tile-repaint-10 bare-timer)
declare -A settle=([wobble-start]=1 [wobble-rest]=20 [chain-rest]=20 [wobble-energy]=20
                   [chain-energy]=20 [wobble-shown]=20 [chain-shown]=20 [plain-repaint]=20
                   [pixel-repaint]=20 [tile-repaint]=20 [tile-repaint-10]=20 [bare-timer]=20)
declare -A program=([wobble-start]=$build/bin/wobble [wobble-rest]=$build/bin/wobble
                    [chain-rest]=$build/bin/chain [wobble-energy]=$build/bin/wobble
                    [chain-energy]=$build/bin/chain [wobble-shown]=$build/bin/wobble
                    [chain-shown]=$build/bin/chain [plain-repaint]=$build/bench/plain_repaint
                    [pixel-repaint]=$build/bench/pixel_repaint [tile-repaint]=$build/bench/tile_repaint
                    [tile-repaint-10]=$build/bench/tile_repaint [bare-timer]=$build/bench/bare_timer)
# The programs' argument, or the tiles the tile repaint shows.
declare -A tiles=([tile-repaint-10]=10 [wobble-energy]=--energy [chain-energy]=--energy
                  [wobble-shown]=--show=labels,trails,arrows [chain-shown]=--show=labels,trails,arrows)
for name in "${names[@]}"; do
  [[ -x "${program[$name]}" ]] || { echo "running-cost: ${program[$name]} is not built" >&2; exit 1; }
done

for round in $(seq 1 "$rounds"); do
  pids=()
  for name in "${names[@]}"; do
    (measure "$name.$round" "${settle[$name]}" "${program[$name]}" ${tiles[$name]:+"${tiles[$name]}"}) &
    pids+=($!)
  done
  wait "${pids[@]}"
  echo "running-cost: round $round of $rounds done" >&2
done

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
declare -A cpu
for name in "${names[@]}"; do
  cpu[$name]=$(for round in $(seq 1 "$rounds"); do awk '{print $1}' "$work/$name.$round"; done | median)
done
printf '%-16s %-26s %8s %9s %s\n' "what runs" "CPU with its X server" median "× bare" "resident memory (KiB)"
for name in "${names[@]}"; do
  runs=$(for round in $(seq 1 "$rounds"); do awk '{print $1}' "$work/$name.$round"; done)
  memory=$(for round in $(seq 1 "$rounds"); do awk '{printf "%d→%d ", $2, $3}' "$work/$name.$round"; done)
  printf '%-16s %-26s %7s%% %9s %s\n' "$name" "$(echo $runs | sed 's/ /%, /g')%" "${cpu[$name]}" \
    "$(awk -v a="${cpu[$name]}" -v b="${cpu[bare-timer]}" 'BEGIN {printf "%.2f", a / b}')" "$memory"
done
awk -v a="${cpu[wobble-rest]}" -v b="${cpu[tile-repaint]}" \
  'BEGIN {printf "wobble at rest against the four-tile floor: %.2f\n", a / b}'
awk -v a="${cpu[wobble-rest]}" -v b="${cpu[tile-repaint-10]}" \
  'BEGIN {printf "wobble at rest against ten tiles apart: %.2f\n", a / b}'
awk -v a="${cpu[wobble-energy]}" -v b="${cpu[wobble-rest]}" \
  'BEGIN {printf "wobble at rest, its energy view shown against hidden: %.2f\n", a / b}'
awk -v a="${cpu[chain-energy]}" -v b="${cpu[chain-rest]}" \
  'BEGIN {printf "chain at rest, its energy view shown against hidden: %.2f\n", a / b}'
awk -v a="${cpu[wobble-shown]}" -v b="${cpu[wobble-rest]}" \
  'BEGIN {printf "wobble at rest, names, trails and arrows shown against none: %.2f\n", a / b}'
awk -v a="${cpu[chain-shown]}" -v b="${cpu[chain-rest]}" \
  'BEGIN {printf "chain at rest, names, trails and arrows shown against none: %.2f\n", a / b}'
awk -v a="${cpu[wobble-start]}" -v b="${cpu[plain-repaint]}" \
  'BEGIN {printf "wobble from start against the plain repaint reference: %.2f\n", a / b}'
