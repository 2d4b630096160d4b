#!/usr/bin/env bash
# Builds and runs every benchmark: the world step's time and its instruction
# count, the whole wobble tick beside its plain baseline, the trace tool's
# throughput, wobble's own tick at rest in instructions, and the running
# programs under Xvfb beside a bare Qt timer, the four-tile floor and the
# plain repaint reference (about 2.5 minutes more).
# Usage: scripts/bench.sh [--quick]   (--quick leaves out the running programs)
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
if [[ $# -gt 1 || ( $# -eq 1 && "$1" != --quick ) ]]; then
  echo "usage: scripts/bench.sh [--quick]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target world_step_bench box_tick_bench trace_bench \
  step_instructions tick_instructions wobble chain plain_repaint pixel_repaint tile_repaint \
  bare_timer

build/bench/world_step_bench
QT_QPA_PLATFORM=offscreen build/bench/box_tick_bench
build/bench/trace_bench

# callgrind counts the instructions of the measured steps alone.
counts=$(mktemp)
trap 'rm -f "$counts"' EXIT
steps=$(valgrind --tool=callgrind --callgrind-out-file="$counts" \
          --toggle-collect='RunMeasuredSteps*' build/bench/step_instructions 2>/dev/null |
        awk '{print $1}')
total=$(awk '/^summary:/ {print $2}' "$counts")
echo "StepWorld, settled wobble: $((total / steps)) instructions per step"
for ratio in 1 2; do
  ticks=$(QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$counts" \
            --toggle-collect='RunMeasuredTicks*' build/bench/tick_instructions "$ratio" 2>/dev/null |
          awk '{print $1}')
  total=$(awk '/^summary:/ {print $2}' "$counts")
  echo "wobble's own tick at rest, device pixel ratio $ratio: $((total / ticks)) instructions"
done

if [[ "${1:-}" != "--quick" ]]; then
  bench/running_cost.sh build
fi
