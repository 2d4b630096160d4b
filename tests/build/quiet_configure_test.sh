#!/usr/bin/env bash
# Configuring as the run command does says nothing a user should not read:
# no "Could NOT find" for what Qt's own files look for, no CMake warning.
# Usage: quiet_configure_test.sh SOURCE_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$1" -B "$work" -G Ninja >"$work/out.txt" 2>&1
if grep -E 'Could NOT find|CMake Warning|CMake Deprecation' "$work/out.txt"; then
  echo "FAIL: configuring says the above" >&2
  exit 1
fi
echo "quiet configure: ok"
