#!/usr/bin/env bash
# Fails on files that clang-format would change and on clang-tidy findings in
# the project's own code (the checks in .clang-tidy).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check-style: files above are not formatted; run: clang-format -i FILE" >&2
  exit 1
fi

# A compile database of its own, without the link-time flags of Release.
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DELASTICA_TESTS=OFF \
  -DELASTICA_BENCH=OFF >/dev/null
mapfile -t code < <(git ls-files 'core/*.cpp' 'view/*.cpp' 'wobble/*.cpp' 'chain/*.cpp' \
  'programs/*.cpp' 'script/*.cpp' 'desktop/*.cpp' 'apps/*.cpp' 'web/page_session.cpp')
if ! printf '%s\n' "${code[@]}" | xargs -P "$(nproc)" -n 2 clang-tidy -p build-tidy --quiet \
  2> >(grep -v 'warnings generated' >&2); then
  echo "check-style: clang-tidy found problems (above)" >&2
  exit 1
fi
echo "check-style: formatted and clang-tidy clean"
