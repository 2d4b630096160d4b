#!/usr/bin/env bash
# Installs what is missing, builds, and starts wobble (pass "chain" to start
# the chain instead). Only what running needs is installed, and the whole
# product is built into build/: both programs, the trace tool and the frame
# grabber; the tests are left to scripts/test.sh. What follows the program's
# name goes to it (--paused, --damping=0.1, ...).
# Usage: scripts/run-wobble.sh [wobble|chain [OPTION...]]
set -euo pipefail
source "$(dirname "$0")/script_help.sh"
cd "$(dirname "$0")/.."

program=${1:-wobble}
if [[ "$program" != wobble && "$program" != chain ]]; then
  echo "usage: scripts/run-wobble.sh [wobble|chain]" >&2
  exit 2
fi
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target wobble chain elastica-trace elastica-frames

exec "build/bin/$program" "${@:2}"
