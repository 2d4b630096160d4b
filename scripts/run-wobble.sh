#!/usr/bin/env bash
# Installs what is missing, builds, and starts wobble (pass "chain" to start
# the chain instead).
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-wobble}
scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DELASTICA_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target "$program"
exec "build-run/$program/$program"
