#!/usr/bin/env bash
# The folders are layers, each using only those below it: fails on an
# include that reaches up or sideways, on the toolkit below the desktop
# layer, on emscripten outside the page, and on a replay played anywhere but
# in the session. docs/architecture.md draws the same picture.
# Usage: layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# What each folder may include, itself among them.
declare -A may=(
  [core]="core"
  [view]="core view"
  [programs]="core view programs"
  [wobble]="core view programs wobble"
  [chain]="core view programs chain"
  [script]="core view programs wobble chain script"
  [session]="core view programs wobble chain script session"
  [desktop]="core view programs script session desktop"
  [apps]="core view programs wobble chain script session desktop apps"
  [web]="core view programs wobble chain script session web"
)
# Where Qt may be included.
qt_folders=" desktop apps "

failed=0
checked=0
for folder in "${!may[@]}"; do
  while IFS= read -r file; do
    checked=$((checked + 1))
    while IFS= read -r include; do
      target=${include%%/*}
      if [[ " ${may[$folder]} " != *" $target "* ]]; then
        echo "FAIL: $file includes $include: $folder/ may include only ${may[$folder]}" >&2
        failed=1
      fi
    done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
    if [[ "$qt_folders" != *" $folder "* ]] && grep -qE '^#include <Q' "$file"; then
      echo "FAIL: $file includes Qt, which only desktop/ and apps/ may" >&2
      failed=1
    fi
    if [[ $folder != web ]] && grep -qE '^#include <emscripten' "$file"; then
      echo "FAIL: $file includes emscripten, which only web/ may" >&2
      failed=1
    fi
    # What happens between a user and a program is the session's alone.
    if [[ $folder != script && $folder != session ]] && grep -q 'ScriptPlayer' "$file"; then
      echo "FAIL: $file plays a replay itself: only session/ drives a ScriptPlayer" >&2
      failed=1
    fi
  done < <(git ls-files "$folder/*.h" "$folder/*.cpp")
done
(( checked > 0 )) || { echo "FAIL: no source files found" >&2; exit 1; }
(( failed == 0 )) && echo "layers: ok ($checked files)"
exit $failed
