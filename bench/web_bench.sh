#!/usr/bin/env bash
# The web build beside the native one: the wobble program's ticks a second
# natively and in wasm under node (bench/step_rate.cpp), and the page's time
# from opening to its first frame in headless chromium, and what it costs at
# rest beside its references (bench/web_rest_cost.mjs); four hours of a
# replay with the energy view shown (bench/replay_soak.cpp), both ways; the
# page's CSV download of 50,000 ticks (bench/web_csv_measure.mjs).
# Usage: bench/web_bench.sh   (after scripts/install-deps.sh --test)
set -euo pipefail
source "$(dirname "$0")/../scripts/script_help.sh"
no_arguments "$@"
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target step_rate replay_soak >/dev/null
# The web build with its benchmark; scripts/test.sh builds it without.
scripts/build-web.sh -DELASTICA_BENCH=ON >/dev/null
native=$(build/bench/step_rate)
wasm=$(node build-web/bench/step_rate.js)
awk -v n="$native" -v w="$wasm" 'BEGIN {
  printf "wobble ticks a second: native %.2f M, wasm under node %.2f M: wasm takes %.2f times as long\n",
         n / 1e6, w / 1e6, n / w }'

# Four hours of a replay with the energy view shown, a megabyte in a box
# beside an empty one: its pace and its memory.
echo "replay soak, native:"
build/bench/replay_soak
echo "replay soak, wasm under node:"
node build-web/bench/replay_soak.js

PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
node bench/web_first_frame.mjs build-web/page
node bench/web_csv_measure.mjs build-web/page
# The page at rest beside a plain canvas and a timer-only page (2.5 minutes).
node bench/web_rest_cost.mjs build-web/page
