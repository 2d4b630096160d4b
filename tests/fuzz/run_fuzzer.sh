#!/usr/bin/env bash
# A bounded fuzzing run from the seed corpus kept in the project. New inputs
# go to a scratch folder, so the kept corpus never changes.
# Usage: run_fuzzer.sh FUZZER SEED_FOLDER RUNS
set -euo pipefail
fuzzer=$1 seeds=$2 runs=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" -runs="$runs" -timeout=10 -max_len=4096 -print_final_stats=1 "$scratch" "$seeds"
