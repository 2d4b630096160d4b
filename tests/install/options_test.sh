#!/usr/bin/env bash
# The set-up script's options add up, in any order: each names what one job
# needs, and none takes away what another asked for.
# Usage: options_test.sh SOURCE_DIR
set -uo pipefail
deps=$1/scripts/install-deps.sh
failed=0

# has OPTIONS -- PACKAGE...: the packages --print lists for OPTIONS include each.
has() {
  local options=() listed
  while [[ $1 != -- ]]; do options+=("$1"); shift; done
  shift
  listed=$("$deps" --print "${options[@]}") || { echo "FAIL: install-deps ${options[*]} failed" >&2; failed=1; return; }
  for package in "$@"; do
    grep -qx -- "$package" <<<"$listed" ||
      { echo "FAIL: install-deps ${options[*]} leaves out $package" >&2; failed=1; }
  done
}
lacks() {
  local options=() listed
  while [[ $1 != -- ]]; do options+=("$1"); shift; done
  shift
  listed=$("$deps" --print "${options[@]}")
  for package in "$@"; do
    if grep -qx -- "$package" <<<"$listed"; then
      echo "FAIL: install-deps ${options[*]} names $package" >&2
      failed=1
    fi
  done
}

has -- g++ qt6-base-dev
has --test --fresh-check -- g++ libgtest-dev emscripten chromium mmdebstrap
has --fresh-check --test -- g++ libgtest-dev emscripten chromium mmdebstrap
has --web --fresh-check -- emscripten mmdebstrap
has --fresh-check --animate -- g++ ffmpeg mmdebstrap
has --package --web -- g++ dpkg-dev emscripten
lacks --web -- g++ qt6-base-dev mmdebstrap
lacks --fresh-check -- qt6-base-dev emscripten
[[ "$("$deps" --print --test --web | sort | uniq -d)" == "" ]] ||
  { echo "FAIL: a package named twice" >&2; failed=1; }
"$deps" --print --fast >/dev/null 2>&1 && { echo "FAIL: an unknown option is taken" >&2; failed=1; }
(( failed == 0 )) && echo "install-deps options: ok"
exit $failed
